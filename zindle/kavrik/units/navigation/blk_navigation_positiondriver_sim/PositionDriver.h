#ifndef KAVRIK_UNITS_NAVIGATION_POSITIONDRIVER_H
#define KAVRIK_UNITS_NAVIGATION_POSITIONDRIVER_H

#include "plugin/simulation/Unit.h"
#include "tyk/navigation/PositionDriver.h"

namespace kavrik {
namespace units {
namespace navigation {

/// Drives the robot to the target pose given as plain numbers: every step hands target and actual
/// pose, both curves and both ramps to the drive-to-pose controller, runs one control step and
/// puts out the velocity in the robot's frame, the angular velocity and the reached flags. The
/// movement starts at start() and at every step in which "restart" is true, with the mode on
/// "movement"; a mode outside 0 to 3 starts movement 0, with one warning per run.
class PositionDriver : public plugin::simulation::Unit {
public:
  explicit PositionDriver(plugin::simulation::UnitDelegate& delegate);

  void start() override;
  void stop() override;
  void step() override;

private:
  void startMovement();

  tyk::navigation::PositionDriver _controller;
  bool _movementWarned;
};

} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
