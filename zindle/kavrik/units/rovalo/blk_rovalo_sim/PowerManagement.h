#ifndef KAVRIK_UNITS_ROVALO_POWERMANAGEMENT_H
#define KAVRIK_UNITS_ROVALO_POWERMANAGEMENT_H

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The robot's current and voltage, each written on its own change.
class PowerManagement : public RovaloBlock {
public:
  explicit PowerManagement(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  LastValue<float> _current;
  LastValue<float> _voltage;
  plugin::simulation::BoundVariable _currentOutput{plugin::simulation::OUTPUT_VARIABLE, "current"};
  plugin::simulation::BoundVariable _voltageOutput{plugin::simulation::OUTPUT_VARIABLE, "voltage"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
