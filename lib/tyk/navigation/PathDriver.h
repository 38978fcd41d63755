#ifndef TYK_NAVIGATION_PATHDRIVER_H
#define TYK_NAVIGATION_PATHDRIVER_H

#include "tyk/core/PointF.h"
#include "tyk/core/Timer.h"
#include "tyk/core/Vector.h"
#include "tyk/math/Vector.h"
#include "tyk/navigation/Path.h"
#include "tyk/navigation/Pose.h"

namespace tyk {
namespace navigation {

/// Makes a robot follow a path. Each cycle it keeps a look-ahead target on the current segment at
/// the distance dp from the robot and turns the target's bearing, the remaining distance and the
/// next corner into a forward velocity (mm/s) and an angular velocity (deg/s) through seven
/// piecewise-linear curves, both smoothed by a gain that drops after sharp bearing changes.
class PathDriver {
public:
  struct CouplingParameters {
    /// Milliseconds over which the gain rises from minValue to maxValue; <= 0: always maxValue.
    float raiseTime = 1000.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Change of dphi between two cycles (radians) at or above which the gain restarts.
    float reset_deltaphi = 5.0f;
    /// The gain restarts only once it has reached at least this value.
    float reset_minValue = 0.5f;
  };

  /// clock: the time source of the coupling timers; empty for the steady clock.
  explicit PathDriver(const core::Timer::Clock& clock = core::Timer::Clock());
  PathDriver(const PathDriver&) = delete;
  PathDriver& operator=(const PathDriver&) = delete;

  void set_v_dphi_vector(const core::Vector<core::PointF>& curve) { _v_dphi = curve; }
  void set_omega_dphi_vector(const core::Vector<core::PointF>& curve) { _omega_dphi = curve; }
  void set_v_dn_vector(const core::Vector<core::PointF>& curve) { _v_dn = curve; }
  void set_v_alpha_vector(const core::Vector<core::PointF>& curve) { _v_alpha = curve; }
  void set_v_d_vector(const core::Vector<core::PointF>& curve) { _v_d = curve; }
  void set_dp_alpha_vector(const core::Vector<core::PointF>& curve) { _dp_alpha = curve; }
  void set_dp_dn_vector(const core::Vector<core::PointF>& curve) { _dp_dn = curve; }

  /// A set that breaks one of the rules (0 <= minValue <= maxValue <= 1, reset_deltaphi >= 0,
  /// 0 <= reset_minValue <= 1, raiseTime not NaN) is refused with a warning in the log; the
  /// previous set stays.
  void setVelocityCouplingParameters(const CouplingParameters& param);
  void setAngularVelocityCouplingParameters(const CouplingParameters& param);

  /// The robot's current pose in the path's coordinates.
  void setActualPose(const Pose& pose) { _actualPose = pose; }

  /// Begins following the path from the current actual pose.
  void start(const Path& path);
  /// One control cycle.
  void update();

  float velocity() const { return _velocity; }
  float omega() const { return _omega; }
  bool isPositionReached() const { return _positionReached; }
  const Pose& actualTarget() const { return _target; }
  const Path& completePath() const { return _completePath; }
  int nextWayPointIndex() const { return _nextWayPointIndex; }
  /// The complete path's pose at the next waypoint index; null once the index passed the end.
  Pose nextWayPoint() const;
  float dp() const { return _dp; }
  float d() const { return _d; }
  float dphi() const { return _dphi; }
  /// Distance from the target to the next waypoint (the index limited to the last pose).
  float dn() const;
  /// Corner angle at a pose of the complete path: PI for a straight continuation, 0 for a full
  /// reversal; PI beyond the end, the first angle below 0, 0 when there are none.
  float alpha(int index) const;
  float cc_velocity() const;
  float cc_omega() const;
  bool isLastSegment() const { return _lastSegment; }

private:
  void buildCompletePath();
  bool prepareSegment();
  void computeDp();
  float segmentParameter(const math::Vector<float, 2>& point) const;

  Pose _startPose;
  Pose _actualPose;
  Pose _target;
  Path _path;
  Path _completePath;
  int _nextWayPointIndex;
  Pose _segmentEnd;
  math::Vector<float, 2> _segmentDirection;
  float _dp;
  float _d;
  float _remainingLength;
  core::Vector<float> _alpha;
  bool _lastSegment;
  bool _newSegment;
  float _dphi;
  float _previousDphi;
  core::Vector<core::PointF> _v_dphi;
  core::Vector<core::PointF> _omega_dphi;
  core::Vector<core::PointF> _v_dn;
  core::Vector<core::PointF> _v_alpha;
  core::Vector<core::PointF> _v_d;
  core::Vector<core::PointF> _dp_alpha;
  core::Vector<core::PointF> _dp_dn;
  core::Timer _velocityCouplingTimer;
  core::Timer _omegaCouplingTimer;
  bool _positionReached;
  float _velocity;
  float _omega;
  float _previousVelocity;
  float _previousOmega;
  CouplingParameters _velocityCoupling;
  CouplingParameters _omegaCoupling;
};

} // namespace navigation
} // namespace tyk

#endif
