#ifndef KAVRIK_UNITS_ROVALO_CONNECTION_H
#define KAVRIK_UNITS_ROVALO_CONNECTION_H

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The link to the robot: quality (0 to 100) and connected, each written on its own change.
class Connection : public RovaloBlock {
public:
  explicit Connection(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  LastValue<float> _quality;
  LastValue<bool> _connected;
  plugin::simulation::BoundVariable _qualityOutput{plugin::simulation::OUTPUT_VARIABLE, "quality"};
  plugin::simulation::BoundVariable _connectedOutput{plugin::simulation::OUTPUT_VARIABLE, "connected"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
