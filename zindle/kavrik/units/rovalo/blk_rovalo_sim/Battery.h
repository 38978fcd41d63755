#ifndef KAVRIK_UNITS_ROVALO_BATTERY_H
#define KAVRIK_UNITS_ROVALO_BATTERY_H

#include <string>

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// External power, chargers, battery type (0 "Pb", 1 "NiMH", -1 other), low flag and shutdown
/// counter, each written on its own change.
class Battery : public RovaloBlock {
public:
  explicit Battery(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  LastValue<bool> _extPower;
  LastValue<int> _numChargers;
  LastValue<std::string> _type;
  LastValue<bool> _low;
  LastValue<int> _shutdownCounter;
  plugin::simulation::BoundVariable _batteryTypeOutput{plugin::simulation::OUTPUT_VARIABLE, "batteryType"};
  plugin::simulation::BoundVariable _extPowerOutput{plugin::simulation::OUTPUT_VARIABLE, "ext_power"};
  plugin::simulation::BoundVariable _numChargersOutput{plugin::simulation::OUTPUT_VARIABLE, "num_chargers"};
  plugin::simulation::BoundVariable _batteryLowOutput{plugin::simulation::OUTPUT_VARIABLE, "batteryLow"};
  plugin::simulation::BoundVariable _batteryLowShutdownCounterOutput{plugin::simulation::OUTPUT_VARIABLE, "batteryLowShutdownCounter"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
