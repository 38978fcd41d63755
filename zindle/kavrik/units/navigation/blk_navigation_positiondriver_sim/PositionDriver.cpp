/*
 * Runs a drive-to-pose controller as a block. A movement begins in start(), and each step() then
 * feeds the controller from the inputs, runs one update and writes the results. The controller
 * carries the progress from step to step; the block itself remembers only whether it has already
 * warned about the movement number in this run.
 */
#include "PositionDriver.h"

#include <cmath>

#include "tessil/Log.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/math/Math.h"
#include "tyk/math/Vector.h"
#include "tyk/navigation/Pose.h"

namespace kavrik {
namespace units {
namespace navigation {

using tyk::core::variant::Variant;
typedef tyk::core::Vector<tyk::core::PointF> Curve;

PositionDriver::PositionDriver(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE), _movementWarned(false) {}

void PositionDriver::start() {
  // Cleared before startMovement(), so that a bad movement number is reported again in the new
  // run.
  _movementWarned = false;
  writeStateVariable("vshowCross", Variant(true));
  writeStateVariable("omegashowCross", Variant(true));
  startMovement();
}

void PositionDriver::stop() {
  writeStateVariable("vshowCross", Variant(false));
  writeStateVariable("omegashowCross", Variant(false));
}

void PositionDriver::startMovement() {
  int movement = read(_movement).toInt();
  // The check has to come before the cast below and relies on these two enumerators being the
  // lowest and the highest. A movement of 4 or -1 ends up as 0.
  if (movement < tyk::navigation::PositionDriver::DriveThenTurn ||
      movement > tyk::navigation::PositionDriver::DriveFacingThenTurn) {
    // The controller would refuse it and keep the last run's phase, flags and ramps.
    if (!_movementWarned) {
      _movementWarned = true;
      tessil::Log::singleton() << tessil::Log::Warning
                               << TYK_MESSAGE(
                                      "kavrik::units::navigation::PositionDriver",
                                      "Position Driver: the movement %1 is none of 0 to 3; movement 0 "
                                      "starts instead")
                                      .arg(movement)
                               << '\n';
    }
    movement = tyk::navigation::PositionDriver::DriveThenTurn;
  }
  _controller.start(static_cast<tyk::navigation::PositionDriver::Movement>(movement));
  // Takes the number from the controller, not from the input, so the state shows 0 when the
  // fallback was used.
  write(_activeMovement, Variant(static_cast<int>(_controller.activeMovement())));
}

void PositionDriver::step() {
  // Restarting comes first, so the update below already runs the fresh movement with this cycle's
  // values.
  if (read(_restart).toBool()) {
    startMovement();
  }
  // Ramps and curves are read afresh in every step, so a changed input reaches the controller
  // without a restart.
  _controller.setVelocityRamp(read(_vramp).toFloat());
  _controller.setAngularVelocityRamp(read(_omegaramp).toFloat());
  _controller.setVVector(read(_vpoints).get<Curve>());
  _controller.setOmegaVector(read(_omegapoints).get<Curve>());

  const float xset = static_cast<float>(read(_xset).toDouble());
  const float yset = static_cast<float>(read(_yset).toDouble());
  const float phiset = static_cast<float>(read(_phiset).toDouble());
  const float xactual = static_cast<float>(read(_xactual).toDouble());
  const float yactual = static_cast<float>(read(_yactual).toDouble());
  const float phiactual = static_cast<float>(read(_phiactual).toDouble());
  // The angle inputs are in degrees while the pose takes radians: 180 becomes about 3.14.
  _controller.setTarget(tyk::navigation::Pose(xset, yset, tyk::math::deg2rad(phiset)));
  _controller.setActualPose(tyk::navigation::Pose(xactual, yactual, tyk::math::deg2rad(phiactual)));

  _controller.update();

  const tyk::math::Vector<float, 2> v = _controller.velocity();
  const float w = _controller.omega();
  const float speed = tyk::math::norm2(v);
  // The working point pairs the remaining distance with the length of the velocity vector: vx 30
  // and vy 40 give 50.
  write(_vcrossPoint, Variant(tyk::core::PointF(_controller.distanceToTargetPosition(), speed)));
  // Both values lose their sign: -90 degrees left to turn at -20 is drawn at (90, 20).
  write(_omegacrossPoint,
        Variant(tyk::core::PointF(std::fabs(tyk::math::rad2deg(_controller.distanceToTargetOrientation())),
                                  std::fabs(w))));

  const bool positionReached = _controller.isPositionReached();
  const bool orientationReached = _controller.isOrientationReached();
  write(_vx, Variant(v[0]));
  write(_vy, Variant(v[1]));
  write(_omega, Variant(w));
  write(_positionReached, Variant(positionReached));
  write(_orientationReached, Variant(orientationReached));
  write(_poseReached, Variant(positionReached && orientationReached));
}

} // namespace navigation
} // namespace units
} // namespace kavrik
