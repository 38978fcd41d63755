#ifndef KAVRIK_UNITS_ROVALO_TARNELBATTERY_H
#define KAVRIK_UNITS_ROVALO_TARNELBATTERY_H

#include "RovaloBlock.h"
#include "tyk/core/variant/Id.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// One battery slot ("number") of the Tarnel charger: voltage, capacity, loading and connected,
/// written whenever the device delivers a new voltage vector.
class TarnelBattery : public RovaloBlock {
public:
  explicit TarnelBattery(plugin::simulation::UnitDelegate& delegate);

protected:
  void run(Device& device) override;

private:
  int _number;
  tyk::core::variant::Id _stamp;
  plugin::simulation::BoundVariable _voltageOutput{plugin::simulation::OUTPUT_VARIABLE, "voltage"};
  plugin::simulation::BoundVariable _capacityOutput{plugin::simulation::OUTPUT_VARIABLE, "capacity"};
  plugin::simulation::BoundVariable _loadingOutput{plugin::simulation::OUTPUT_VARIABLE, "loading"};
  plugin::simulation::BoundVariable _connectedOutput{plugin::simulation::OUTPUT_VARIABLE, "connected"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
