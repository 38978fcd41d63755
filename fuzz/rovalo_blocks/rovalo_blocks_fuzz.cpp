// Steps one robot block on a device test host with values of any kind from the bytes: the first
// byte picks the type id, then records set variables or call the block.
//
//   0 target name kind value    a variable: target 0 block input, 1 device input, 2 device state,
//                               3 device configuration, 4 the unit's own state variable
//   1 | 2 | 3                   step | start | stop
//   4                           a new block of the same type on the same values (the next run)
//
// A value's kind byte picks empty, float, double, int, unsigned, bool, text, float vector, Qt
// vectors of float, bool and unsigned, a laser scan, servo-arm readings or an image, each read
// from the bytes that follow.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include <QVector>

#include "DevicePlugin.h"
#include "HostStub.h"
#include "NamedValueCallback.h"
#include "plugin/simulation/PluginException.h"
#include "plugin/simulation/Unit.h"
#include "plugin/simulation/UnitDelegate.h"
#include "tyk/core/LaserScanMessage.h"
#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"
#include "tyk/rovalo/api2/GrapplerReadings.h"

using tyk::core::variant::Variant;

namespace {

// The first input byte modulo kNumTypes picks the entry, which is passed unchanged to loadUnit as
// the type id. With 56 entries, byte 67 gives index 11, the Motor block. Reordering or extending
// the table makes saved inputs select other blocks.
const char* const kTypes[] = {"TYK GmbH Rovalo ADC",
                              "TYK GmbH Rovalo Bumper",
                              "TYK GmbH Rovalo Camera",
                              "TYK GmbH Rovalo Digital Input",
                              "TYK GmbH Rovalo Digital Output",
                              "TYK GmbH Rovalo Digital Output Reader",
                              "TYK GmbH Rovalo Digital Output Array",
                              "TYK GmbH Rovalo Digital Output Array Reader",
                              "TYK GmbH Rovalo Distance Sensor",
                              "TYK GmbH Rovalo Encoder Input",
                              "TYK GmbH Rovalo Gripper",
                              "TYK GmbH Rovalo Motor",
                              "TYK GmbH Rovalo Motor Debug",
                              "TYK GmbH Rovalo Northstar",
                              "TYK GmbH Rovalo Odometry",
                              "TYK GmbH Rovalo Drive System",
                              "TYK GmbH Rovalo Omnidrive",
                              "TYK GmbH Rovalo Omnidrive Inverse",
                              "TYK GmbH Rovalo Power Management",
                              "TYK GmbH Rovalo Battery",
                              "TYK GmbH Rovalo Power Output",
                              "TYK GmbH Rovalo Relay",
                              "TYK GmbH Rovalo Relay Reader",
                              "TYK GmbH Rovalo Shutdown",
                              "TYK GmbH Rovalo Connection",
                              "TYK GmbH Rovalo Connection2",
                              "TYK GmbH Rovalo Gyroscope",
                              "TYK GmbH Rovalo Gyroscope Ext",
                              "TYK GmbH Rovalo Arm Axes Count",
                              "TYK GmbH Rovalo Arm Axis Reader",
                              "TYK GmbH Rovalo Arm Axis Writer",
                              "TYK GmbH Rovalo Arm Position Selector",
                              "TYK GmbH Rovalo Laser Rangefinder",
                              "TYK GmbH Rovalo Laser Rangefinder Analysis",
                              "TYK GmbH Rovalo Laser Rangefinder Info",
                              "TYK GmbH Rovalo Snuvel Bellows Reader",
                              "TYK GmbH Rovalo Snuvel Bellows Writer",
                              "TYK GmbH Rovalo Snuvel Segment XY",
                              "TYK GmbH Rovalo Snuvel Gripper Opener",
                              "TYK GmbH Rovalo Snuvel Gripper Rotate",
                              "TYK GmbH Rovalo Snuvel String Potis",
                              "TYK GmbH Rovalo Snuvel AIN",
                              "TYK GmbH Rovalo Snuvel DIN",
                              "TYK GmbH Rovalo Snuvel DOUT",
                              "TYK GmbH Rovalo Taskra GotoPosition",
                              "TYK GmbH Rovalo Taskra DockTo",
                              "TYK GmbH Rovalo Taskra Undock",
                              "TYK GmbH Rovalo Taskra GripperClose",
                              "TYK GmbH Rovalo Taskra GripperOpen",
                              "TYK GmbH Rovalo Taskra BatteryChargerDocking",
                              "TYK GmbH Rovalo Taskra BatteryChargerUndocking",
                              "TYK GmbH Rovalo Taskra State",
                              "TYK GmbH Rovalo Taskra Abort Job",
                              "TYK GmbH Rovalo Taskra Clear Error",
                              "TYK GmbH Rovalo Tarnel Battery",
                              "TYK GmbH Rovalo Address"};
// Derived from the array, so it follows any edit of the table. A single byte does the picking,
// which leaves entries past the 256th out of reach.
const int kNumTypes = sizeof(kTypes) / sizeof(kTypes[0]);

// One table serves all five targets, so a device name can also be set as a block input and the
// other way round. With 119 names, byte 138 gives index 19, open. Because 256 is not a multiple of
// 119, the first 18 names are each reached by three byte values and the others by two.
const char* const kNames[] = {"set",
                              "x_in",
                              "y_in",
                              "phi_in",
                              "vx",
                              "vy",
                              "omega",
                              "vx_set",
                              "vy_set",
                              "omega_set",
                              "type",
                              "m1",
                              "m2",
                              "m3",
                              "setvel",
                              "resetpos",
                              "brake",
                              "value",
                              "resetPosition",
                              "open",
                              "setpoint",
                              "shutdown",
                              "originX",
                              "originY",
                              "originPhi",
                              "roomId",
                              "ceilingCal",
                              "rangedata",
                              "angle",
                              "opening_angle",
                              "position_set_point",
                              "speed_set_point",
                              "name",
                              "index",
                              "axis0_delta",
                              "axis1_delta",
                              "axis8_delta",
                              "x",
                              "y",
                              "rotate",
                              "close",
                              "address",
                              "number",
                              "motor",
                              "devinputname",
                              "devoutputname",
                              "ain0",
                              "din0",
                              "distance0",
                              "bumper",
                              "encoderinput_velocity",
                              "encoderinput_position",
                              "gyro_angle",
                              "gyro_rate",
                              "gyro_ext_angle",
                              "gyro_ext_rate",
                              "power_current",
                              "power_voltage",
                              "ext_power",
                              "num_chargers",
                              "batteryType",
                              "batteryLow",
                              "batteryLowShutdownCounter",
                              "tarnel_voltages",
                              "tarnel_capacities",
                              "tarnel_accu_loading",
                              "tarnel_accu_connected",
                              "connection_quality",
                              "connection_connected",
                              "ipAddress",
                              "motor0_position",
                              "motor0_velocity",
                              "motor0_current",
                              "vx_current",
                              "vy_current",
                              "omega_current",
                              "odometry_x",
                              "odometry_y",
                              "odometry_phi",
                              "motor_debug_motor",
                              "motor_debug_times",
                              "motor_debug_speeds",
                              "motor_debug_speed_setpoints",
                              "motor_debug_currents",
                              "motor_debug_control_points",
                              "doutstatus0",
                              "doutstatus7",
                              "relaystatus0",
                              "poweroutput_current",
                              "gripper_isOpened",
                              "gripper_isClosed",
                              "nstar_sequenceNo",
                              "nstar_roomId",
                              "nstar_numSpotsVisible",
                              "nstar_magSpot0",
                              "nstar_magSpot1",
                              "nstar_posX",
                              "nstar_posY",
                              "nstar_posTheta",
                              "northstar_originX_stored",
                              "northstar_originY_stored",
                              "northstar_originPhi_stored",
                              "northstar_originX_offset",
                              "northstar_originY_offset",
                              "cameraImage0",
                              "scan0",
                              "num_axes_found",
                              "manipulator_readings",
                              "manipulator_limits",
                              "num_pos",
                              "pos0",
                              "pos0_name",
                              "pos1",
                              "kyra_readings",
                              "kyra_string_potis",
                              "kyra_foil_poti",
                              "kyra_pressure_sensor",
                              "numDout0",
                              "numCameras0"};
const int kNumNames = sizeof(kNames) / sizeof(kNames[0]);

// A forward-only cursor over the input. _at grows by one per byte and stops at _size, so no read
// passes the end. The typed reads are all built on byte(), which makes that the one place where
// the bound is kept.
class Reader {
public:
  Reader(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
  bool done() const { return _at >= _size; }
  // At the end it returns 0 and leaves the position alone, so callers can read without checking
  // first. Loops whose length comes from the input test done() where they should stop instead of
  // collecting zeros.
  std::uint8_t byte() { return done() ? 0 : _data[_at++]; }
  // The bytes are gathered one by one and copied with memcpy, so the input needs no alignment and
  // a value cut off by the end is filled up with zeros. On a little-endian machine the last two
  // bytes 01 02 read as a 32-bit integer give 513. Any bit pattern can result, so floats may be
  // NaN or infinite. T must be trivially copyable.
  template <class T> T value() {
    T v{};
    unsigned char bytes[sizeof(T)] = {};
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      bytes[i] = byte();
    }
    std::memcpy(&v, bytes, sizeof(T));
    return v;
  }
  // The length byte is an upper limit: a length of 5 with two bytes left gives two characters.
  // Zero bytes are kept as characters, so the string may contain them in the middle.
  std::string text() {
    std::string out;
    for (int length = byte(); length > 0 && !done(); --length) {
      out += char(byte());
    }
    return out;
  }

private:
  // Borrowed from the caller and not copied, so the buffer must outlive the reader.
  const std::uint8_t* _data;
  std::size_t _size;
  std::size_t _at = 0;
};

// Vector appears only as the return type and T only in the body, so callers must name both. The
// loop stops when the input ends, which can leave fewer elements than the count byte asked for.
// The last element may be partly zero-filled if the input ends inside it.
template <class Vector, class T> Vector vectorOf(Reader& in) {
  Vector values;
  for (int count = in.byte(); count > 0 && !in.done(); --count) {
    values.push_back(in.value<T>());
  }
  return values;
}

// The kind byte is reduced modulo 13: 0 to 11 have their own case and 12 falls to the default.
// After the end of the input the kind reads as 0, so a record cut off before its value stores an
// empty Variant.
Variant valueOf(Reader& in) {
  switch (in.byte() % 13) {
  case 0:
    return Variant();
  case 1:
    return Variant(in.value<float>());
  case 2:
    return Variant(in.value<double>());
  case 3:
    return Variant(in.value<std::int32_t>());
  case 4:
    return Variant(in.value<std::uint32_t>());
  case 5:
    // The lowest bit decides. Copying a raw byte into a bool through value() could produce a
    // representation that is neither true nor false.
    return Variant(in.byte() % 2 != 0);
  case 6:
    return Variant(in.text());
  case 7: {
    tyk::core::Vector<float> values;
    // Unlike vectorOf, this keeps the full count even when the input ends early, and the remaining
    // elements are 0. A few input bytes can thus give a vector of up to 255 floats.
    const int count = in.byte();
    values.resize(count, 0.0f);
    for (int i = 0; i < count; ++i) {
      values[i] = in.value<float>();
    }
    return Variant(values);
  }
  case 8:
    return Variant(vectorOf<QVector<float>, float>(in));
  case 9: {
    // The loop is written out instead of using vectorOf because each element has to be reduced to
    // its lowest bit, not copied byte for byte into a bool.
    QVector<bool> values;
    for (int count = in.byte(); count > 0 && !in.done(); --count) {
      values.push_back(in.byte() % 2 != 0);
    }
    return Variant(values);
  }
  case 10:
    return Variant(vectorOf<QVector<unsigned int>, std::uint32_t>(in));
  case 11: {
    tyk::core::LaserScanMessage scan;
    scan.header.seq = in.value<std::uint32_t>();
    scan.angle_min = in.value<float>();
    scan.angle_max = in.value<float>();
    scan.angle_increment = in.value<float>();
    scan.range_min = in.value<float>();
    scan.range_max = in.value<float>();
    // Up to 2047 ranges, all holding the one float read next. A long scan therefore costs six
    // bytes of input: two for the count and four for the value. For example, a raw count of 3000
    // gives 952 ranges.
    const int count = in.value<std::uint16_t>() % 2048;
    scan.ranges.resize(count, in.value<float>());
    return Variant(scan);
  }
  default: {
    // An odd byte makes an image of 0 to 63 pixels each way, an even one the servo readings. Both
    // share one kind, so each turns up about half as often as the other kinds.
    if (in.byte() % 2) {
      // Read in order: argument evaluation order differs between compilers.
      const unsigned width = in.byte() % 64;
      const unsigned height = in.byte() % 64;
      tyk::core::image::Image image(tyk::core::image::ImageInfo(width, height, tyk::core::image::RGB));
      return Variant(image);
    }
    tyk::rovalo::api2::GrapplerReadings readings;
    // The number of servos is any 32-bit value, negative ones included, and is independent of the
    // array: the loop below fills all maxNumServos angles whatever it says.
    readings.numServos = in.value<std::int32_t>();
    readings.sequenceNumber = in.value<std::int32_t>();
    for (int i = 0; i < tyk::rovalo::api2::GrapplerReadings::maxNumServos; ++i) {
      readings.angles[i] = in.value<float>();
    }
    return Variant(tyk::rovalo::api2::QtGrapplerReadings(readings));
  }
  }
}

// Lets unique_ptr give a block back through its own remove() instead of delete, since the block
// was created by the loaded library. Both reset() and the end of scope go through here.
struct Remove {
  void operator()(plugin::simulation::Unit* unit) const {
    if (unit) {
      unit->remove();
    }
  }
};

} // namespace

// Two header bytes choose the type and whether there is a device; the rest is a list of records
// run against one block. Variables stay in host and device for the whole input, while the block
// may be replaced at any record.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so the library is loaded on the first input and shared by the later ones in the same
  // process. State it keeps between blocks therefore carries over from input to input.
  static devicetest::DevicePlugin library("blk_rovalo_sim");
  Reader in(data, size);
  const char* type = kTypes[in.byte() % kNumTypes];
  // One byte value in eight, the multiples of 8, leaves the block without a device. An empty input
  // reads 0 here and so runs without one.
  const bool withDevice = in.byte() % 8 != 0;
  // Device, host and delegate are declared before the block, so they are destroyed after it and
  // can still be called while it is being removed.
  devicetest::HostStub device;
  blocktest::NamedValueCallback host;
  host.deviceCallback = withDevice ? &device : nullptr;
  plugin::simulation::UnitDelegate delegate(&host);
  std::unique_ptr<plugin::simulation::Unit, Remove> block;
  // The old block is removed before the next is loaded, so two never exist at once. If loading
  // throws PluginException, block stays null; the records below then skip their calls until a
  // later make succeeds. Other exception types are not caught.
  const auto make = [&] {
    block.reset();
    try {
      block.reset(library.interface().loadUnit(type, delegate));
    } catch (const plugin::simulation::PluginException&) {
      // A channel number the robot does not have: refused.
    }
  };
  // The first block is made before any variable is set. For a block to find values already at load
  // time, the input needs variable records followed by a record 4, 9 or any other byte whose
  // remainder is 4.
  make();
  // At most 300 records are run, so a long input of cheap one-byte steps cannot make a run
  // endless. Bytes after that are ignored.
  for (int records = 0; !in.done() && records < 300; ++records) {
    switch (in.byte() % 5) {
    case 0: {
      // Target, name and value are read in this order before the target is looked at, so a record
      // has the same layout for each target. Separate statements keep that order fixed.
      const int target = in.byte() % 5;
      const std::string name = kNames[in.byte() % kNumNames];
      const Variant value = valueOf(in);
      // Targets 0 and 4 are answered by the block's own callback, 1 to 3 by the device stub. The
      // stub is filled even when the block was given no device. Setting a name again replaces the
      // block input or state stored before.
      if (target == 0) {
        host.inputs[name] = value;
      } else if (target == 4) {
        host.states[name] = value;
      } else {
        device.set(target == 1 ? devicetest::HostStub::Input
                               : (target == 2 ? devicetest::HostStub::State : devicetest::HostStub::Config),
                   name, value);
      }
      break;
    }
    case 1:
      // The block is null after a refused load. Otherwise step, start and stop are passed on in
      // whatever order the input has them, so a step may come before any start, or a stop twice in
      // a row.
      if (block) {
        block->step();
      }
      break;
    case 2:
      if (block) {
        block->start();
      }
      break;
    case 3:
      if (block) {
        block->stop();
      }
      break;
    default:
      // The new block finds the inputs, states and device values left by earlier records,
      // including what the old block itself wrote into them.
      make();
      break;
    }
    // Emptied after each record so the log does not grow over up to 300 of them; nothing here
    // reads it.
    host.calls.clear();
  }
  return 0;
}
