#ifndef KAVRIK_UNITS_ROVALO_KYRASTRINGPOTIS_H
#define KAVRIK_UNITS_ROVALO_KYRASTRINGPOTIS_H

#include <vector>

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

private:
  /// The outputs "poti1" to "poti6".
  std::vector<plugin::simulation::BoundVariable> _potis;
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
