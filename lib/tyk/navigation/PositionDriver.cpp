/*
 * Turns the error between two poses into velocity commands, once per control cycle. update() reads
 * a speed from each curve for the distance and angle still to go, lets the active movement decide
 * which of the two may act, and scales both by their ramps last. The target and the actual pose
 * are read afresh in each update, so a caller sets the new pose first. The reached flags and the
 * phase carry over between cycles until start() resets them.
 */
#include "tyk/navigation/PositionDriver.h"

#include <algorithm>
#include <cmath>

#include "tyk/core/Log.h"
#include "tyk/core/Utils.h"
#include "tyk/core/linearapproximator.h"
#include "tyk/math/Math.h"

namespace tyk {
namespace navigation {

namespace {

typedef math::Vector<float, 2> Vector2;

core::Vector<core::PointF> curve(std::initializer_list<core::PointF> points) {
  return core::Vector<core::PointF>(points.begin(), points.end());
}

float lookUp(const core::Vector<core::PointF>& curve, float x) {
  return static_cast<float>(core::linearapproximator(curve, x));
}

float ramp(float rampTime, const core::Timer& timer) {
  // The early return also keeps a ramp time of 0 out of the division. With 500 ms, 125 ms on the
  // timer give 0.25, and from 500 ms on the result stays 1.
  if (rampTime <= 0.0f)
    return 1.0f;
  return std::min(timer.msecsElapsed() / rampTime, 1.0f);
}

} // namespace

// The default curves stop the robot within 2 mm of the position and 0.5 degrees of the orientation:
// a movement phase ends only where a curve gives exactly 0.
PositionDriver::PositionDriver(const core::Timer::Clock& clock)
    : _vCurve(curve({{0, 0}, {2, 0}, {2, 40}, {30, 50}, {100, 300}})),
      _omegaCurve(curve({{0, 0}, {0.5, 0}, {0.5, 10}, {20, 50}})), _omega(0.0f), _movement(DriveThenTurn),
      _positionReached(false), _orientationReached(false), _distance(0.0f), _angleError(0.0f),
      _velocityRampTime(500.0f), _omegaRampTime(500.0f), _velocityRampTimer(clock), _omegaRampTimer(clock),
      _phase(0) {}

void PositionDriver::start(Movement movement) {
  if (movement < DriveThenTurn || movement > DriveFacingThenTurn) {
    core::Log::singleton() << "Warning: the position driver refuses the unknown movement "
                           << static_cast<int>(movement) << "; it knows the movements 0 to 3." << '\n';
    return;
  }
  _movement = movement;
  _velocityRampTimer.start();
  _omegaRampTimer.start();
  _positionReached = false;
  _orientationReached = false;
  _phase = 0;
}

float PositionDriver::vramp() const { return ramp(_velocityRampTime, _velocityRampTimer); }

float PositionDriver::omegaramp() const { return ramp(_omegaRampTime, _omegaRampTimer); }

void PositionDriver::update() {
  const Pose e = _target - _actualPose;
  // Rotating by the negative heading moves the error from the world frame into the robot's: a
  // target at world (0, 100) seen with heading pi/2 lies at (100, 0), straight ahead.
  Vector2 u = math::rotate(e.position(), -_actualPose.orientation());
  const float norm = math::norm2(u);
  // On the target itself the direction stays the zero vector; dividing by a norm of 0 would give
  // NaN.
  if (norm > 0.0f)
    u /= norm;

  _distance = math::norm2(e.position());
  const float s = lookUp(_vCurve, _distance);

  const float orientationError =
      static_cast<float>(core::mapToMinusPItoPI(_target.orientation() - _actualPose.orientation()));
  if (_movement == FaceDriveTurn || _movement == DriveFacingThenTurn) {
    // Until the position is reached the error is the bearing of the target in the robot's frame,
    // afterwards the target orientation counts.
    if (_positionReached) {
      _angleError = orientationError;
    } else {
      float length = 0.0f;
      math::vector2DToPolar(u, &_angleError, &length);
    }
  } else {
    _angleError = orientationError;
  }

  const float errorDegrees = math::rad2deg(_angleError);
  // The curve is read with the size of the error and the sign is put back: with the default curve,
  // 20 degrees give 50 and -20 degrees give -50.
  const float w =
      _angleError >= 0.0f ? lookUp(_omegaCurve, errorDegrees) : -lookUp(_omegaCurve, -errorDegrees);

  switch (_movement) {
  case DriveThenTurn:
    if (!_positionReached) {
      _velocity = u * s;
      _omega = 0.0f;
      // Keeps the angular ramp at 0 until the turn begins, so the turn starts softly.
      _omegaRampTimer.start();
      if (s == 0.0f)
        _positionReached = true;
    }
    // Not an else: the cycle that reaches the position already enters the turn, so both flags can
    // be set in one update.
    if (_positionReached) {
      _velocity = Vector2();
      _omega = w;
      if (w == 0.0f)
        _orientationReached = true;
    }
    if (_orientationReached)
      _omega = 0.0f;
    break;
  case DriveAndTurn:
    _velocity = _positionReached ? Vector2() : u * s;
    _omega = _orientationReached ? 0.0f : w;
    if (s == 0.0f)
      _positionReached = true;
    if (_omega == 0.0f)
      _orientationReached = true;
    break;
  case FaceDriveTurn:
    switch (_phase) {
    case 0:
      _omega = w;
      _velocity = Vector2();
      if (w == 0.0f) {
        // The turn has used up the velocity ramp's time, so it restarts here; otherwise the drive
        // would begin at full speed.
        _velocityRampTimer.start();
        _phase = 1;
      }
      break;
    case 1:
      _omega = w;
      _velocity = u * s;
      if (s == 0.0f) {
        _positionReached = true;
        _omegaRampTimer.start();
        _phase = 2;
      }
      break;
    // The velocity is left alone here, as it is still the 0 that ended phase 1.
    case 2:
      _omega = w;
      if (w == 0.0f) {
        _orientationReached = true;
        _phase = 3;
      }
      break;
    default:
      break;
    }
    // Forward and backward only.
    _velocity[1] = 0.0f;
    break;
  case DriveFacingThenTurn:
    switch (_phase) {
    case 0:
      _velocity = u * s;
      _omega = w;
      if (s == 0.0f) {
        _positionReached = true;
        _omegaRampTimer.start();
        _phase = 1;
      }
      break;
    case 1:
      _omega = w;
      if (w == 0.0f) {
        _orientationReached = true;
        _phase = 2;
      }
      break;
    default:
      break;
    }
    break;
  }

  // The ramps are applied after the zero tests above. A ramp of 0 right after start would
  // otherwise count as having arrived.
  _velocity *= vramp();
  _omega *= omegaramp();
}

} // namespace navigation
} // namespace tyk
