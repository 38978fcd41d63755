#ifndef TYK_NAVIGATION_POSITIONDRIVER_H
#define TYK_NAVIGATION_POSITIONDRIVER_H

#include "tyk/core/PointF.h"
#include "tyk/core/Timer.h"
#include "tyk/core/Vector.h"
#include "tyk/math/Vector.h"
#include "tyk/navigation/Pose.h"

namespace tyk {
namespace navigation {

/// Drives the robot to one target pose. Each cycle it turns the distance and the angle still to go
/// into a velocity in the robot's frame (mm/s, x forward, y to the left) and an angular velocity
/// (deg/s) through two piecewise-linear curves, sequenced by the movement kind and scaled by ramps
/// that rise from 0 to 1 after start and after certain phase changes.
class PositionDriver {
public:
  /// The fixed underlying type makes every int a valid Movement value, so that start can check and
  /// refuse the ones outside 0 to 3 instead of meeting undefined behaviour.
  enum Movement : int {
    /// Holonomic: drive to the position without turning, then turn to the target orientation.
    DriveThenTurn = 0,
    /// Holonomic: drive and turn at the same time.
    DriveAndTurn = 1,
    /// Non-holonomic: face the target, drive straight to it, then turn to the target orientation.
    FaceDriveTurn = 2,
    /// Non-holonomic: drive towards the target while turning to face it, then turn to the target
    /// orientation.
    DriveFacingThenTurn = 3
  };

  /// clock: the time source of the ramp timers; empty for the steady clock.
  explicit PositionDriver(const core::Timer::Clock& clock = core::Timer::Clock());
  PositionDriver(const PositionDriver&) = delete;
  PositionDriver& operator=(const PositionDriver&) = delete;

  /// Distance to the target position (mm) to speed (mm/s).
  void setVVector(const core::Vector<core::PointF>& curve) { _vCurve = curve; }
  /// Angle error (degrees) to angular speed (deg/s).
  void setOmegaVector(const core::Vector<core::PointF>& curve) { _omegaCurve = curve; }
  void setTarget(const Pose& target) { _target = target; }
  void setActualPose(const Pose& pose) { _actualPose = pose; }
  /// Milliseconds; 0 or less switches the ramp off.
  void setVelocityRamp(float milliseconds) { _velocityRampTime = milliseconds; }
  void setAngularVelocityRamp(float milliseconds) { _omegaRampTime = milliseconds; }

  /// Begins a movement: restarts both ramps and clears both flags. A value outside the four
  /// movements is refused with a warning in the log and changes nothing.
  void start(Movement movement);
  /// One control cycle.
  void update();

  float vramp() const;
  float omegaramp() const;

  math::Vector<float, 2> velocity() const { return _velocity; }
  float omega() const { return _omega; }
  bool isPositionReached() const { return _positionReached; }
  bool isOrientationReached() const { return _orientationReached; }
  float distanceToTargetPosition() const { return _distance; }
  /// The angle error in radians.
  float distanceToTargetOrientation() const { return _angleError; }
  Movement activeMovement() const { return _movement; }

private:
  core::Vector<core::PointF> _vCurve;
  core::Vector<core::PointF> _omegaCurve;
  Pose _target;
  Pose _actualPose;
  math::Vector<float, 2> _velocity;
  float _omega;
  Movement _movement;
  bool _positionReached;
  bool _orientationReached;
  float _distance;
  float _angleError;
  float _velocityRampTime;
  float _omegaRampTime;
  core::Timer _velocityRampTimer;
  core::Timer _omegaRampTimer;
  int _phase;
};

} // namespace navigation
} // namespace tyk

#endif
