/*
 * Runs a path-following controller as a simulation block. Each step passes new curves, valid
 * coupling sets and the actual pose to the controller, starts it when needed, updates it once and
 * writes out its results. The controller keeps its settings between steps, so unchanged curves and
 * broken coupling sets can simply be left out. start() clears only the block's own bookkeeping;
 * the controller itself is started in step(), where the path is read.
 */
#include "PathDriver.h"
#include "kavrik/units/BoundPorts.h"

#include <cmath>
#include <sstream>
#include <string>

#include "tessil/Log.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/math/Math.h"
#include "tyk/navigation/Path.h"
#include "tyk/navigation/Pose.h"

namespace kavrik {
namespace units {
namespace navigation {

using tyk::core::variant::Id;
using tyk::core::variant::Variant;
// Within this namespace a plain PathDriver is the block, so the controller's types need their full
// namespace.
typedef tyk::navigation::PathDriver::CouplingParameters CouplingParameters;
typedef tyk::core::Vector<tyk::core::PointF> Curve;

// The position in this list ties an input to its setter in curveSetters and its stamp in
// _curveStamps. The setters share one signature, so a swapped entry still compiles but feeds a
// curve to the wrong setter.
const char* const PathDriver::curveInputs[7] = {"v_dphi", "omega_dphi", "v_dn", "v_alpha",
                                                "v_d",    "dp_alpha",   "dp_dn"};

namespace {

/// The controller's curve setters, in the order of PathDriver::curveInputs.
void (tyk::navigation::PathDriver::*const curveSetters[7])(const Curve&) = {
    &tyk::navigation::PathDriver::set_v_dphi_vector, &tyk::navigation::PathDriver::set_omega_dphi_vector,
    &tyk::navigation::PathDriver::set_v_dn_vector,   &tyk::navigation::PathDriver::set_v_alpha_vector,
    &tyk::navigation::PathDriver::set_v_d_vector,    &tyk::navigation::PathDriver::set_dp_alpha_vector,
    &tyk::navigation::PathDriver::set_dp_dn_vector};

// Indices into the fifteen inputs read at every step.
enum { RaiseTime, Range, DeltaPhi, ResetMin };
// Both lists follow the enum above, because readCoupling() and the warning pick an input by that
// index.
const char* const velocityCoupling[4] = {"v_cc_raisetime", "v_cc_range", "v_cc_delta_dphi", "v_cc_reset_min"};
const char* const omegaCoupling[4] = {"omega_cc_raisetime", "omega_cc_range", "omega_cc_delta_dphi",
                                      "omega_cc_reset_min"};

} // namespace

PathDriver::PathDriver(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE), _started(false), _velocityCouplingWarned(false),
      _omegaCouplingWarned(false), _curves(boundPorts(plugin::simulation::INPUT_VARIABLE, curveInputs)),
      _velocityCoupling(boundPorts(plugin::simulation::INPUT_VARIABLE, velocityCoupling)),
      _omegaCoupling(boundPorts(plugin::simulation::INPUT_VARIABLE, omegaCoupling)) {}

// Makes the next step() behave as the first of a run: it starts the controller, compares the
// curves with null stamps and may warn again about each coupling.
void PathDriver::start() {
  _started = false;
  for (Id& stamp : _curveStamps) {
    stamp = Id::null;
  }
  _velocityCouplingWarned = false;
  _omegaCouplingWarned = false;
}

// A comparison with NaN is false, so the range checks reject it by themselves; raiseTime has no
// range and needs the explicit test. A range of 0.2 to 0.8 passes, 0.8 to 0.2 fails on min <= max.
bool PathDriver::isValid(const CouplingParameters& p) {
  // Written so that a NaN in any field breaks a rule.
  return !std::isnan(p.raiseTime) && p.minValue >= 0.0f && p.maxValue <= 1.0f && p.minValue <= p.maxValue &&
         p.reset_deltaphi >= 0.0f && p.reset_minValue >= 0.0f && p.reset_minValue <= 1.0f;
}

// Fills the parameters even when the range is too short, so that the warning can show what was
// read.
bool PathDriver::readCoupling(Inputs& inputs, CouplingParameters& parameters) {
  parameters.raiseTime = read(inputs[RaiseTime]).toFloat();
  const tyk::core::Vector<float> range = read(inputs[Range]).toFloatVector();
  const bool rangeComplete = range.size() >= 2;
  // The size is checked before at(1) is reached. With fewer than two elements, min and max keep
  // the values a new CouplingParameters has; elements after the second are ignored.
  if (rangeComplete) {
    parameters.minValue = range.at(0);
    parameters.maxValue = range.at(1);
  }
  // The input is in degrees, the controller works in radians: 90 becomes about 1.571.
  parameters.reset_deltaphi = tyk::math::deg2rad(read(inputs[DeltaPhi]).toFloat());
  parameters.reset_minValue = read(inputs[ResetMin]).toFloat();
  return rangeComplete;
}

namespace {

/// A number as the log writes one.
std::string number(double value) {
  // The stream's default format gives six significant digits, so 0.123456789 is logged as
  // 0.123457.
  std::ostringstream out;
  out << value;
  return out.str();
}

} // namespace

// Shared by both couplings; the caller chooses the set by its inputs, its warning flag and the
// controller's setter. A set reaches the controller whole or not at all.
void PathDriver::applyCoupling(Inputs& inputs, const tyk::core::Message& what, bool& warned,
                               void (tyk::navigation::PathDriver::*set)(const CouplingParameters&)) {
  CouplingParameters parameters;
  const bool rangeComplete = readCoupling(inputs, parameters);
  if (rangeComplete && isValid(parameters)) {
    (_controller.*set)(parameters);
    return;
  }
  // The flag stays set even if a valid set follows, so a second broken set in the same run is not
  // logged. Only start() clears it.
  if (!warned) {
    warned = true;
    // Both texts are filled by the same chain of arguments, so %1 to %10 must mean the same in
    // each. The angle is turned back into degrees to match what the input holds.
    tessil::Log::singleton()
        << tessil::Log::Warning
        << (rangeComplete ? TYK_MESSAGE("kavrik::units::navigation::PathDriver",
                                        "Path Driver: the %1 coupling (%2 %3, %4, min %5, max %6, %7 %8, "
                                        "%9 %10) breaks 0 <= min <= max <= 1, delta dphi >= 0 or 0 <= "
                                        "reset min <= 1; the last valid coupling stays")
                          : TYK_MESSAGE("kavrik::units::navigation::PathDriver",
                                        "Path Driver: the %1 coupling (%2 %3, %4 with fewer than two "
                                        "elements, min %5, max %6, %7 %8, %9 %10) breaks 0 <= min <= max "
                                        "<= 1, delta dphi >= 0 or 0 <= reset min <= 1; the last valid "
                                        "coupling stays"))
               .arg(what)
               .arg(inputs[RaiseTime].name())
               .arg(number(parameters.raiseTime))
               .arg(inputs[Range].name())
               .arg(number(parameters.minValue))
               .arg(number(parameters.maxValue))
               .arg(inputs[DeltaPhi].name())
               .arg(number(tyk::math::rad2deg(parameters.reset_deltaphi)))
               .arg(inputs[ResetMin].name())
               .arg(number(parameters.reset_minValue))
        << '\n';
  }
}

// The order matters: settings and pose go in first, then the controller is started if needed, then
// updated, and only then are its results read.
void PathDriver::step() {
  // Curves: handed over only when their value is new.
  for (int i = 0; i < 7; ++i) {
    const Variant value = read(_curves[i]);
    // Comparing stamps avoids comparing or converting whole curves in every cycle.
    if (value.id() != _curveStamps[i]) {
      _curveStamps[i] = value.id();
      (_controller.*curveSetters[i])(value.get<Curve>());
    }
  }

  applyCoupling(_velocityCoupling, TYK_MESSAGE("kavrik::units::navigation::PathDriver", "velocity"),
                _velocityCouplingWarned, &tyk::navigation::PathDriver::setVelocityCouplingParameters);
  applyCoupling(_omegaCoupling, TYK_MESSAGE("kavrik::units::navigation::PathDriver", "angular velocity"),
                _omegaCouplingWarned, &tyk::navigation::PathDriver::setAngularVelocityCouplingParameters);

  // Set before the start below, so that start and update both work with this step's pose.
  _controller.setActualPose(read(_actualPose).get<tyk::navigation::Pose>());

  // The level of "restart" counts, not its edge: held true for five steps, it starts the
  // controller five times. The complete path is written only here, right after a start.
  if (!_started || read(_restart).toBool()) {
    _started = true;
    _controller.start(read(_path).get<tyk::navigation::Path>());
    write(_completePath, Variant(_controller.completePath()));
  }

  _controller.update();

  // v points into the vector's own storage, so the vector must not be resized while v is in use,
  // and the last valid index is valueCount - 1, which is 9.
  tyk::core::Vector<float> values(valueCount);
  float* v = values.data();
  v[0] = _controller.velocity();
  v[1] = _controller.omega();
  // Angles leave in degrees. This one loses its sign: -0.5 rad is written as about 28.6.
  v[2] = tyk::math::rad2deg(std::fabs(_controller.dphi()));
  v[3] = tyk::math::rad2deg(_controller.alpha(_controller.nextWayPointIndex()));
  v[4] = _controller.dn();
  v[5] = _controller.d();
  v[6] = _controller.dp();
  // The vector holds only floats, so the flag is stored as 1 or 0; "position_reached" carries it
  // as a boolean.
  v[7] = _controller.isPositionReached() ? 1.0f : 0.0f;
  v[8] = _controller.cc_velocity();
  v[9] = _controller.cc_omega();

  write(_actualTarget, Variant(_controller.actualTarget()));
  write(_values, Variant(values));
  write(_velocity, Variant(v[0]));
  write(_omega, Variant(v[1]));
  write(_positionReached, Variant(_controller.isPositionReached()));
  write(_nextWaypoint, Variant(_controller.nextWayPoint()));
}

} // namespace navigation
} // namespace units
} // namespace kavrik
