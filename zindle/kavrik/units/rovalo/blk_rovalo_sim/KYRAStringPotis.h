#ifndef KAVRIK_UNITS_ROVALO_KYRASTRINGPOTIS_H
#define KAVRIK_UNITS_ROVALO_KYRASTRINGPOTIS_H

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The first six string potentiometers as "poti1" to "poti6"; missing ones as the integer 0.
class KYRAStringPotis : public RovaloBlock {
public:
  explicit KYRAStringPotis(plugin::simulation::UnitDelegate& delegate);

protected:
  void run(Device& device) override;
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
