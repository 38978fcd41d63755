/*
 * Picks one axis out of the arm's readings and limits and writes its values when a new set
 * arrives. Readings and limits each carry their own sequence number, which run() compares with the
 * last one it handled, so an unchanged set is not written again.
 */
#include "AxisReader.h"

#include <algorithm>

#include "tyk/rovalo/api2/GrapplerReadings.h"

namespace kavrik {
namespace units {
namespace rovalo {

using tyk::rovalo::api2::GrapplerReadings;
using tyk::rovalo::api2::QtGrapplerReadings;

AxisReader::AxisReader(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Arm Axis Reader"),
      _axis(readStateVariable("address").toUInt()) {}

void AxisReader::reset() {
  // Zero stands for nothing handled yet, so a set numbered 0 does not count as new after a reset.
  _readings = 0;
  _limits = 0;
}

void AxisReader::run(Device& device) {
  // Both values are held in locals because the references below may point into them.
  const QtGrapplerReadings readingsValue = device.readInput("manipulator_readings").get<QtGrapplerReadings>();
  const QtGrapplerReadings limitsValue = device.readInput("manipulator_limits").get<QtGrapplerReadings>();
  const GrapplerReadings& readings = readingsValue.readings();
  const GrapplerReadings& limits = limitsValue.readings();
  // Capping before the cast keeps a huge address from turning negative: 4000000000 becomes 16,
  // which the checks against 15 then reject.
  const int a = static_cast<int>(std::min(_axis, 16u));
  if (static_cast<unsigned int>(readings.sequenceNumber) != _readings) {
    _readings = static_cast<unsigned int>(readings.sequenceNumber);
    if (a >= readings.numServos || a > 15) {
      return;
    }
    write(_currentPositionOutput, Variant(readings.angles[a]));
    write(_currentSpeedOutput, Variant(readings.speeds[a]));
    write(_errorOutput, Variant(readings.errors[a]));
  }
  if (static_cast<unsigned int>(limits.sequenceNumber) != _limits) {
    _limits = static_cast<unsigned int>(limits.sequenceNumber);
    if (a < limits.numServos && a <= 15) {
      write(_cwLimitOutput, Variant(limits.cwAxesLimits[a]));
      write(_ccwLimitOutput, Variant(limits.ccwAxesLimits[a]));
    }
  }
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
