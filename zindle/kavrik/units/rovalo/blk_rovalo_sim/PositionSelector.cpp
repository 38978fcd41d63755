/*
 * Selects a stored arm position by name or number and reports whether it breaks the axis limits
 * and whether the arm has reached it. run() has two stages: a changed name or index loads the
 * position and checks the limits, and a new set of readings is then compared with the loaded
 * position. The first stage must come first, since it fills the members the second relies on.
 */
#include "PositionSelector.h"
#include "kavrik/units/BoundPorts.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "tessil/Log.h"
#include "tyk/rovalo/api2/GrapplerReadings.h"

namespace kavrik {
namespace units {
namespace rovalo {

using tyk::rovalo::api2::GrapplerReadings;
using tyk::rovalo::api2::QtGrapplerReadings;

// Provides the storage C++ may need for the constant; its value is given in the class.
const int PositionSelector::MaxStoredPositions;

namespace {

/// The tolerance inputs of the axes 0 to 8.
const char* const deltaNames[9] = {"axis0_delta", "axis1_delta", "axis2_delta", "axis3_delta", "axis4_delta",
                                   "axis5_delta", "axis6_delta", "axis7_delta", "axis8_delta"};

} // namespace

PositionSelector::PositionSelector(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Arm Position Selector"),
      _deltas(boundPorts(plugin::simulation::INPUT_VARIABLE, deltaNames)) {}

// Clears only what run() compares with; the loaded position and its flags are assigned again by
// the next selection.
void PositionSelector::reset() {
  _readings = 0;
  _index = tyk::core::variant::Id::null;
  _name = tyk::core::variant::Id::null;
}

void PositionSelector::run(Device& device) {
  const Variant name = read(_nameInput);
  const Variant index = read(_indexInput);
  if (index.id() != _index || name.id() != _name) {
    _index = index.id();
    _name = name.id();
    int select = -1;
    const std::string text = name.toString();
    if (text.empty()) {
      const int number = index.toInt();
      // Numbers count from 1 and stored positions from 0, so 3 selects 2 and 0 gives -1, which
      // means none. INT_MIN is handled apart because subtracting 1 from it would overflow.
      select = number == INT_MIN ? -1 : number - 1;
    } else {
      // A non-empty name takes precedence over the index. The first match wins among duplicates,
      // and no match leaves -1.
      for (int k = 0; k < MaxStoredPositions && k < device.readConfigVariable("num_pos").toInt(); ++k) {
        if (device.readConfigVariable(channelName("pos", k, "_name").c_str()).toString() == text) {
          select = k;
          break;
        }
      }
    }
    device.writeOutput("select_pos", Variant(select));
    const QtGrapplerReadings limitsValue = device.readInput("manipulator_limits").get<QtGrapplerReadings>();
    const GrapplerReadings& limits = limitsValue.readings();
    // Nothing selected holds no stored position; asking the device for "pos-1" would only warn.
    _position =
        select < 0
            ? tyk::core::Vector<float>()
            : device.readConfigVariable(channelName("pos", select).c_str()).get<tyk::core::Vector<float>>();
    _selected = select >= 0;
    _uncheckable = false;
    bool breached = false;
    const std::uint64_t n = device.readInput("num_axes_found").toUInt();
    // A position holds two values per axis, of which the first is used here: axis 3 reads element
    // 6, and 6 axes need at least 12 values. The bound of 9 matches the number of tolerance
    // inputs. If the test fails, no breach is reported.
    if (2 * n <= static_cast<std::uint64_t>(_position.size()) && n <= 9) {
      for (int j = 0; j < static_cast<int>(n); ++j) {
        // A value equal to a limit is still allowed.
        if (limits.cwAxesLimits[j] > _position[2 * j] || _position[2 * j] > limits.ccwAxesLimits[j]) {
          breached = true;
          break;
        }
      }
    }
    write(_limitsBreachedOutput, Variant(breached));
  }
  const QtGrapplerReadings readingsValue = device.readInput("manipulator_readings").get<QtGrapplerReadings>();
  const GrapplerReadings& readings = readingsValue.readings();
  if (static_cast<unsigned int>(readings.sequenceNumber) != _readings) {
    _readings = static_cast<unsigned int>(readings.sequenceNumber);
    // Stays true when nothing is selected, as then no axis is compared.
    bool reached = true;
    const std::uint64_t n = device.readInput("num_axes_found").toUInt();
    if (2 * n <= static_cast<std::uint64_t>(_position.size()) && n <= 9) {
      for (int k = 0; k < static_cast<int>(n); ++k) {
        const float delta = read(_deltas[k]).toFloat();
        // The tolerance is inclusive: an angle of 30.5 against 30 with a delta of 0.5 counts as
        // reached.
        if (std::fabs(readings.angles[k] - _position[2 * k]) > delta) {
          reached = false;
          break;
        }
      }
    } else if (_selected) {
      // A stored position too short for the axes, or more axes than a position can hold, cannot
      // be checked: it does not count as reached. An empty one is a number with nothing stored.
      reached = false;
      // Warns once per selection instead of at every new reading; the next selection clears the
      // flag.
      if (!_uncheckable && _position.size() > 0) {
        _uncheckable = true;
        tessil::Log::singleton() << tessil::Log::Warning
                                 << TYK_MESSAGE(
                                        "kavrik::units::rovalo::PositionSelector",
                                        "The stored arm position %1 values long cannot be checked against "
                                        "%2 axes.")
                                        .arg(static_cast<long long>(_position.size()))
                                        .arg(static_cast<unsigned long long>(n))
                                 << '\n';
      }
    }
    write(_positionReachedOutput, Variant(reached));
  }
}

// Withdraws the selection with the same -1 that run() sends for none, provided there is a device.
void PositionSelector::stop() {
  if (Device* device = getDeviceCallback()) {
    device->writeOutput("select_pos", Variant(-1));
  }
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
