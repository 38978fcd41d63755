/*
 * Steers a robot along a path by chasing a target that runs ahead of it. The caller sets the
 * actual pose and calls start(), which puts that pose in front of the path, works out the corner
 * angles and enters the first segment. Each update() then moves the target along the current
 * segment, steps to the next one when the target passes its end, and reads the wanted velocities
 * off the curves. Two timers control how quickly the output follows them.
 */
#include "tyk/navigation/PathDriver.h"

#include <algorithm>
#include <cmath>

#include "tyk/core/Log.h"
#include "tyk/core/Utils.h"
#include "tyk/core/linearapproximator.h"
#include "tyk/math/Geometry2d.h"
#include "tyk/math/Math.h"

namespace tyk {
namespace navigation {

namespace {

typedef math::Vector<float, 2> Vector2;

const float DriveTolerance = 2.0f * math::RealEpsilon;

const char* brokenRule(const PathDriver::CouplingParameters& param) {
  // Written so that NaN breaks every rule it takes part in.
  if (!(param.minValue >= 0.0f))
    return "param.minValue >= 0.0f";
  if (!(param.maxValue <= 1.0f))
    return "param.maxValue <= 1.0f";
  if (!(param.minValue <= param.maxValue))
    return "param.minValue <= param.maxValue";
  if (!(param.reset_deltaphi >= 0.0f))
    return "param.reset_deltaphi >= 0.0f";
  if (!(param.reset_minValue >= 0.0f))
    return "param.reset_minValue >= 0.0f";
  if (!(param.reset_minValue <= 1.0f))
    return "param.reset_minValue <= 1.0f";
  // A NaN rise time would make both gains NaN; 0 or less and infinity are meaningful.
  if (std::isnan(param.raiseTime))
    return "!std::isnan(param.raiseTime)";
  return nullptr;
}

// A wrong set from a block's settings must not stop the robot program: it is refused and reported.
void setCouplingParameters(PathDriver::CouplingParameters& target,
                           const PathDriver::CouplingParameters& param, const char* which) {
  if (const char* rule = brokenRule(param)) {
    core::Log::singleton() << "Warning: the path driver refuses the " << which
                           << " coupling parameters, which break the rule " << rule
                           << "; the previous parameters stay in force." << '\n';
    return;
  }
  target = param;
}

float couplingGain(const PathDriver::CouplingParameters& param, const core::Timer& timer) {
  if (param.raiseTime <= 0.0f)
    return param.maxValue;
  const float f = std::min(timer.msecsElapsed() / param.raiseTime, 1.0f);
  return param.minValue + (param.maxValue - param.minValue) * f;
}

float mapToMinusPItoPI(float angle) { return static_cast<float>(core::mapToMinusPItoPI(angle)); }

double curveValueAt(const core::Vector<core::PointF>& curve, float x) {
  return core::linearapproximator(curve, x);
}

} // namespace

PathDriver::PathDriver(const core::Timer::Clock& clock)
    : _nextWayPointIndex(0), _dp(200.0f), _d(0.0f), _remainingLength(0.0f), _lastSegment(false),
      _newSegment(false), _dphi(0.0f), _previousDphi(0.0f), _velocityCouplingTimer(clock),
      _omegaCouplingTimer(clock), _positionReached(false), _velocity(0.0f), _omega(0.0f),
      _previousVelocity(0.0f), _previousOmega(0.0f) {}

void PathDriver::setVelocityCouplingParameters(const CouplingParameters& param) {
  setCouplingParameters(_velocityCoupling, param, "velocity");
}

void PathDriver::setAngularVelocityCouplingParameters(const CouplingParameters& param) {
  setCouplingParameters(_omegaCoupling, param, "angular velocity");
}

void PathDriver::start(const Path& path) {
  _positionReached = false;
  _path = path;
  _startPose = _actualPose;
  _lastSegment = false;
  _newSegment = true;
  buildCompletePath();
  if (_completePath.size() < 2)
    return;
  _nextWayPointIndex = 1;
  prepareSegment();
  // With a positive rise time both gains restart at minValue, and the zeroed previous velocities
  // make the blend in update() begin from standstill.
  _velocityCouplingTimer.start();
  _omegaCouplingTimer.start();
  _previousVelocity = 0.0f;
  _previousOmega = 0.0f;
  _previousDphi = 0.0f;
  computeDp();
}

void PathDriver::buildCompletePath() {
  _completePath = _path;
  if (_startPose.isNull())
    return;
  _completePath.prepend(_startPose);
  // A segment of length zero has no direction and would divide by zero below. When the path begins
  // where the robot stands, the start pose is kept and the path's own first pose goes.
  _completePath = cleanUp(_completePath, DriveTolerance);

  const int count = _completePath.size();
  _alpha = core::Vector<float>(static_cast<unsigned int>(count));
  _alpha[0] = math::PI;
  for (int i = 1; i + 1 < count; ++i) {
    // Both vectors leave the corner, u backwards and v forwards. For (0,0), (100,0), (100,100)
    // they are (-100,0) and (0,100), so the cosine is 0 and the angle PI/2.
    const Vector2 u = _completePath.at(i - 1).position() - _completePath.at(i).position();
    const Vector2 v = _completePath.at(i + 1).position() - _completePath.at(i).position();
    // Rounding can push the cosine of nearly collinear segments just outside [-1, 1].
    const float cosine = std::clamp(math::dot(u, v) / (math::norm2(v) * math::norm2(u)), -1.0f, 1.0f);
    _alpha[i] = std::fabs(mapToMinusPItoPI(std::acos(cosine)));
  }
  _alpha[count - 1] = math::PI;
}

bool PathDriver::prepareSegment() {
  // Past the last pose the old segment end, direction and remaining length stay in place; update()
  // goes on using them for the final approach.
  if (_completePath.size() - _nextWayPointIndex < 1)
    return false;
  _segmentEnd = _completePath.at(_nextWayPointIndex);
  _segmentDirection =
      math::normalize(_segmentEnd.position() - _completePath.at(_nextWayPointIndex - 1).position());
  _remainingLength = length(_completePath, _nextWayPointIndex);
  return true;
}

void PathDriver::computeDp() {
  // The curves take degrees for the corner and millimetres for the distance. The floor of 1 keeps
  // the circle around the robot from shrinking to nothing.
  const double byAlpha = curveValueAt(_dp_alpha, math::rad2deg(alpha(_nextWayPointIndex)));
  const double byDn = curveValueAt(_dp_dn, dn());
  _dp = static_cast<float>(std::max(std::max(byAlpha, byDn), 1.0));
}

// Signed distance from the segment start, found from one coordinate because the direction has
// length 1: with direction (0.6, 0.8), a point 30 further in x lies at 30 / 0.6 = 50. A nearly
// vertical segment uses y, as x would divide by almost zero.
float PathDriver::segmentParameter(const Vector2& point) const {
  const Vector2& start = _completePath.at(_nextWayPointIndex - 1).position();
  if (std::fabs(_segmentDirection[0]) >= DriveTolerance)
    return (point[0] - start[0]) / _segmentDirection[0];
  return (point[1] - start[1]) / _segmentDirection[1];
}

void PathDriver::update() {
  if (_positionReached)
    return;
  if (_actualPose.isNull() || _completePath.size() < 2) {
    _target = Pose();
    return;
  }
  computeDp();

  const Vector2& actual = _actualPose.position();
  bool anotherPass = true;
  while (anotherPass) {
    anotherPass = false;
    const Vector2 segmentStart = _completePath.at(_nextWayPointIndex - 1).position();
    Vector2 s1, s2;
    const int n = math::geometry2d::straightLineCircleIntersection(segmentStart, _segmentDirection, actual,
                                                                   _dp, &s1, &s2);
    if (n == 0) {
      // Right after a segment change the target falls back to the segment start; otherwise it stays.
      if (_newSegment)
        _target = Pose(segmentStart);
      break;
    }
    Vector2 candidate = s1;
    float candidateParameter = segmentParameter(s1);
    if (n == 2) {
      const float second = segmentParameter(s2);
      if (second > candidateParameter) {
        candidate = s2;
        candidateParameter = second;
      }
    }
    float targetParameter = _newSegment ? 0.0f : segmentParameter(_target.position());
    const float endParameter = segmentParameter(_segmentEnd.position());
    // The target never moves back along a segment.
    if (_newSegment || targetParameter < candidateParameter) {
      _target = Pose(candidate);
      targetParameter = candidateParameter;
    }
    _newSegment = false;
    if (endParameter < targetParameter) {
      if (_lastSegment) {
        _target = _segmentEnd;
      } else {
        // Each extra pass raises the index, and once that is past the last pose, _lastSegment ends
        // the loop. The final pass has a segment that starts and ends at the last pose, so a
        // target beyond it is set back onto it.
        ++_nextWayPointIndex;
        _lastSegment = !prepareSegment();
        _newSegment = true;
        anotherPass = true;
      }
    }
    const Vector2 w = math::normalize(_target.position() - actual);
    // Bearing from the robot to the target in the path's coordinates. asin covers only the right
    // half-plane, so the left half is mirrored: w = (-0.6, -0.8) gives -0.927, then PI + 0.927 =
    // 4.069.
    float a = mapToMinusPItoPI(std::asin(w[1]));
    if (w[0] < 0.0f)
      a = math::PI - a;
    if (a < 0.0f)
      a += math::TWOPI;
    // A tiny negative angle plus a full turn rounds to 2 pi; keep the result below a full turn.
    if (a >= math::TWOPI)
      a = std::nextafter(math::TWOPI, 0.0f);
    _target.setOrientation(a);
  }

  _d = _remainingLength + distance(_actualPose, _target) + distance(_target, _segmentEnd);
  float length = 0.0f;
  // Turning the offset by minus the robot's orientation makes _dphi relative to its heading, 0
  // being straight ahead.
  math::vector2DToPolar(math::rotate(_target.position() - actual, -_actualPose.orientation()), &_dphi,
                        &length);

  const float dphiDegrees = math::rad2deg(_dphi);
  const double vdphi = curveValueAt(_v_dphi, std::fabs(dphiDegrees));
  const double vd = curveValueAt(_v_d, _d);
  const double vdn = curveValueAt(_v_dn, dn());
  // With vdn 600 and valpha 100 the corner term below is 600; once vdn has dropped to 50 it is
  // 100.
  const double valpha = curveValueAt(_v_alpha, math::rad2deg(alpha(_nextWayPointIndex)));
  // A sharp corner slows the robot only once the target is near it.
  _velocity = static_cast<float>(std::min(vd, std::min(vdphi, std::max(vdn, valpha))));
  _omega = _dphi >= 0.0f ? static_cast<float>(curveValueAt(_omega_dphi, dphiDegrees))
                         : static_cast<float>(-curveValueAt(_omega_dphi, -dphiDegrees));

  // Returns before the smoothing, which would mix the previous velocity back in. After this
  // update() does nothing until start() is called again.
  if (_lastSegment && vd == 0.0) {
    _positionReached = true;
    _omega = 0.0f;
    return;
  }

  // The difference is wrapped, so a step from 3.1 to -3.1 counts as about 0.08, not 6.2. As it
  // cannot exceed PI, a larger reset_deltaphi, such as the default 5, switches the restart off.
  const float delta = std::fabs(mapToMinusPItoPI(_dphi - _previousDphi));
  if (delta >= _velocityCoupling.reset_deltaphi && cc_velocity() >= _velocityCoupling.reset_minValue)
    _velocityCouplingTimer.start();
  if (delta >= _omegaCoupling.reset_deltaphi && cc_omega() >= _omegaCoupling.reset_minValue)
    _omegaCouplingTimer.start();

  // Going from 400 towards 1000 with gain 0.25 gives 550, which is also the next cycle's starting
  // point. A gain of 0 holds the velocity.
  _velocity = _previousVelocity + cc_velocity() * (_velocity - _previousVelocity);
  _previousVelocity = _velocity;
  _omega = _previousOmega + cc_omega() * (_omega - _previousOmega);
  _previousOmega = _omega;
  _previousDphi = _dphi;
}

Pose PathDriver::nextWayPoint() const { return _completePath.value(_nextWayPointIndex, Pose()); }

float PathDriver::dn() const {
  if (_completePath.isEmpty())
    return 0.0f;
  // The index stands one past the last pose during the final approach.
  const int index = std::min(_nextWayPointIndex, _completePath.size() - 1);
  return distance(_target, _completePath.at(index));
}

float PathDriver::alpha(int index) const {
  if (_alpha.isEmpty())
    return 0.0f;
  if (index >= _alpha.size())
    return math::PI;
  return _alpha.at(std::max(index, 0));
}

float PathDriver::cc_velocity() const { return couplingGain(_velocityCoupling, _velocityCouplingTimer); }

float PathDriver::cc_omega() const { return couplingGain(_omegaCoupling, _omegaCouplingTimer); }

} // namespace navigation
} // namespace tyk
