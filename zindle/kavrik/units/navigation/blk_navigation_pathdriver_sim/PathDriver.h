#ifndef KAVRIK_UNITS_NAVIGATION_PATHDRIVER_H
#define KAVRIK_UNITS_NAVIGATION_PATHDRIVER_H

#include <vector>

#include "plugin/simulation/Unit.h"
#include "tyk/core/Message.h"
#include "tyk/core/variant/Id.h"
#include "tyk/navigation/PathDriver.h"

namespace kavrik {
namespace units {
namespace navigation {

/// Makes the robot follow the path on "path": every step hands the actual pose to the
/// path-following controller, runs one control step and puts out the velocity and angular
/// velocity set-points, the reached flag and the waypoint driven to. The controller is started at
/// the first step of a run and at every step in which "restart" is true. Curves reach the
/// controller only when their change stamp is new; the two coupling sets every step, but only
/// when they keep the controller's rules (a broken set is skipped with one warning per run).
class PathDriver : public plugin::simulation::Unit {
public:
  /// The curve inputs in the order they are read and handed to the controller.
  static const char* const curveInputs[7];
  /// Number of elements of the state variable "values".
  static const int valueCount = 10;

  explicit PathDriver(plugin::simulation::UnitDelegate& delegate);

  void start() override;
  void step() override;

  /// Whether a coupling set keeps the rules the controller asks of it.
  static bool isValid(const tyk::navigation::PathDriver::CouplingParameters& parameters);

private:
  typedef std::vector<plugin::simulation::BoundVariable> Inputs;

  /// Reads one coupling set from its four inputs (those of the prefix "v" or "omega"); false when
  /// the range input has fewer than two elements.
  bool readCoupling(Inputs& inputs, tyk::navigation::PathDriver::CouplingParameters& parameters);
  void applyCoupling(
      Inputs& inputs, const tyk::core::Message& what, bool& warned,
      void (tyk::navigation::PathDriver::*set)(const tyk::navigation::PathDriver::CouplingParameters&));

  tyk::navigation::PathDriver _controller;
  bool _started;
  tyk::core::variant::Id _curveStamps[7];
  bool _velocityCouplingWarned;
  bool _omegaCouplingWarned;
  Inputs _curves;
  Inputs _velocityCoupling;
  Inputs _omegaCoupling;
  plugin::simulation::BoundVariable _actualPose{plugin::simulation::INPUT_VARIABLE, "actual_pose"};
  plugin::simulation::BoundVariable _restart{plugin::simulation::INPUT_VARIABLE, "restart"};
  plugin::simulation::BoundVariable _path{plugin::simulation::INPUT_VARIABLE, "path"};
  plugin::simulation::BoundVariable _completePath{plugin::simulation::STATE_VARIABLE, "completePath"};
  plugin::simulation::BoundVariable _actualTarget{plugin::simulation::STATE_VARIABLE, "actual_target"};
  plugin::simulation::BoundVariable _values{plugin::simulation::STATE_VARIABLE, "values"};
  plugin::simulation::BoundVariable _velocity{plugin::simulation::OUTPUT_VARIABLE, "velocity"};
  plugin::simulation::BoundVariable _omega{plugin::simulation::OUTPUT_VARIABLE, "omega"};
  plugin::simulation::BoundVariable _positionReached{plugin::simulation::OUTPUT_VARIABLE, "position_reached"};
  plugin::simulation::BoundVariable _nextWaypoint{plugin::simulation::OUTPUT_VARIABLE, "next_waypoint"};
};

} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
