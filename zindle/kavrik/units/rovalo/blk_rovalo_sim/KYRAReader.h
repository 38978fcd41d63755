#ifndef KAVRIK_UNITS_ROVALO_KYRAREADER_H
#define KAVRIK_UNITS_ROVALO_KYRAREADER_H

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The pressure of bellows "address", or 0 when the readings hold no such bellows.
class KYRAReader : public RovaloBlock {
public:
  explicit KYRAReader(plugin::simulation::UnitDelegate& delegate);

protected:
  void run(Device& device) override;

private:
  int _bellows;
  plugin::simulation::BoundVariable _valueOutput{plugin::simulation::OUTPUT_VARIABLE, "value"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
