#ifndef KAVRIK_UNITS_ROVALO_AXISWRITER_H
#define KAVRIK_UNITS_ROVALO_AXISWRITER_H

#include <string>

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// Sets position and speed of arm axis "address" (negative values become 0); at the end of the
/// run the speed 0.
class AxisWriter : public RovaloBlock {
public:
  explicit AxisWriter(plugin::simulation::UnitDelegate& delegate);
  void stop() override;

protected:
  void run(Device& device) override;

private:
  std::string _position;
  std::string _speed;
  plugin::simulation::BoundVariable _positionSetPointInput{plugin::simulation::INPUT_VARIABLE, "position_set_point"};
  plugin::simulation::BoundVariable _speedSetPointInput{plugin::simulation::INPUT_VARIABLE, "speed_set_point"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
