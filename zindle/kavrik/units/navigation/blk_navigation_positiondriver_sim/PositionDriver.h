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
  plugin::simulation::BoundVariable _movement{plugin::simulation::INPUT_VARIABLE, "movement"};
  plugin::simulation::BoundVariable _restart{plugin::simulation::INPUT_VARIABLE, "restart"};
  plugin::simulation::BoundVariable _vramp{plugin::simulation::INPUT_VARIABLE, "vramp"};
  plugin::simulation::BoundVariable _omegaramp{plugin::simulation::INPUT_VARIABLE, "omegaramp"};
  plugin::simulation::BoundVariable _vpoints{plugin::simulation::INPUT_VARIABLE, "vpoints"};
  plugin::simulation::BoundVariable _omegapoints{plugin::simulation::INPUT_VARIABLE, "omegapoints"};
  plugin::simulation::BoundVariable _xset{plugin::simulation::INPUT_VARIABLE, "xset"};
  plugin::simulation::BoundVariable _yset{plugin::simulation::INPUT_VARIABLE, "yset"};
  plugin::simulation::BoundVariable _phiset{plugin::simulation::INPUT_VARIABLE, "phiset"};
  plugin::simulation::BoundVariable _xactual{plugin::simulation::INPUT_VARIABLE, "xactual"};
  plugin::simulation::BoundVariable _yactual{plugin::simulation::INPUT_VARIABLE, "yactual"};
  plugin::simulation::BoundVariable _phiactual{plugin::simulation::INPUT_VARIABLE, "phiactual"};
  plugin::simulation::BoundVariable _activeMovement{plugin::simulation::STATE_VARIABLE, "active_movement"};
  plugin::simulation::BoundVariable _vcrossPoint{plugin::simulation::STATE_VARIABLE, "vcrossPoint"};
  plugin::simulation::BoundVariable _omegacrossPoint{plugin::simulation::STATE_VARIABLE, "omegacrossPoint"};
  plugin::simulation::BoundVariable _vx{plugin::simulation::OUTPUT_VARIABLE, "vx"};
  plugin::simulation::BoundVariable _vy{plugin::simulation::OUTPUT_VARIABLE, "vy"};
  plugin::simulation::BoundVariable _omega{plugin::simulation::OUTPUT_VARIABLE, "omega"};
  plugin::simulation::BoundVariable _positionReached{plugin::simulation::OUTPUT_VARIABLE, "position_reached"};
  plugin::simulation::BoundVariable _orientationReached{plugin::simulation::OUTPUT_VARIABLE,
                                                        "orientation_reached"};
  plugin::simulation::BoundVariable _poseReached{plugin::simulation::OUTPUT_VARIABLE, "pose_reached"};
};

} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
