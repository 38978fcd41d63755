// Drives the robot device plug-in with what a robot could send: the input is a sequence of
// records, each an event queued at the scripted robot or a call of the host (read, write, start,
// stop, a variable a block writes, a direct request).
//
//   0 channel number count value×count (float32) length text   an event of the table below
//   1 | 2 | 3 | 4                                              read | write | start | stop
//   5 width height (uint32 each) length (uint16) fill           a camera frame; length 0xffff: no data
//   6 name value (float32)                                      an output or state variable
//   7 role (uint16) argument (int8)                             a direct request
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "DevicePlugin.h"
#include "FuzzJsonLeaks.h"
#include "FuzzQuiet.h"
#include "HostStub.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/rovalo/api2/ScriptedRobot.h"

using tyk::core::variant::Variant;
using tyk::rovalo::api2::Event;
using tyk::rovalo::api2::ScriptedRobot;

namespace {

// A record's second byte picks the row modulo the table size, so the order is part of the input
// format: with 42 rows, byte 45 means row 3, "logEvent". Inserting or removing a row changes what
// saved inputs do.
const char* const kEvents[][2] = {
    {"Com", "connectedEvent"},
    {"Com", "connectionClosedEvent"},
    {"Com", "errorEvent"},
    {"Com", "logEvent"},
    {"Com", "pingEvent"},
    {"MotorArray", "velocitiesChangedEvent"},
    {"MotorArray", "positionsChangedEvent"},
    {"MotorArray", "currentsChangedEvent"},
    {"MotorDebug", "motorDebugEvent"},
    {"OmniDrive", "driveLayoutChangedEvent"},
    {"Odometry", "readingsEvent"},
    {"AnalogInputArray", "valuesChangedEvent"},
    {"DigitalInputArray", "valuesChangedEvent"},
    {"DigitalOutputArray", "digitalOutputStatusChangedEvent"},
    {"RelayArray", "relayStatusChangedEvent"},
    {"DistanceSensorArray", "voltagesChangedEvent"},
    {"Bumper", "bumperEvent"},
    {"Gyroscope", "gyroscopeEvent"},
    {"GyroscopeExt", "gyroscopeExtEvent"},
    {"EncoderInput", "readingsChangedEvent"},
    {"NorthStar", "readingsEvent"},
    {"PowerManagement", "readingsEvent"},
    {"PowerOutput", "readingsEvent"},
    {"PowerButton", "pressedChanged"},
    {"Charger", "chargerInfoChanged"},
    {"Charger", "chargerErrorChanged"},
    {"Charger", "chargerVersionChanged"},
    {"TarnelCharger", "tarnel_charger_infoEvent"},
    {"ElectricalGripper", "stateChangedEvent"},
    {"Grappler", "servoInfoEvent"},
    {"Grappler", "readingsEvent"},
    {"Grappler", "storePositionsEvent"},
    {"Grappler", "toggleTorqueEvent"},
    {"KyraArm", "pressuresChangedEvent"},
    {"KyraArm", "pressureSensorChangedEvent"},
    {"KyraArm", "stringPotsChangedEvent"},
    {"KyraArm", "foilPotChangedEvent"},
    {"Camera", "settingsChangedEvent"},
    {"Camera", "capabilitiesChangedEvent"},
    {"Camera", "calibrationChanged"},
    {"Camera", "imageReceivedEvent"},
    {"LaserRangeFinder", "scanEvent"},
};
const int kNumEvents = sizeof(kEvents) / sizeof(kEvents[0]);

// Picked by one byte modulo the table size, as the events are: with 14 names, byte 16 gives index
// 2, "numLaserRangeFinders0".
const char* const kVariables[] = {"numCameras0",        "numCameras1", "numLaserRangeFinders0",
                                  "numDriveSystems",    "numGrippers", "numDoutArray",
                                  "select_pos",         "num_pos",     "num_pos_max",
                                  "motor0_setVelocity", "vx_set",      "doutArray",
                                  "odometry_set",       "kyra_b3"};
const int kNumVariables = sizeof(kVariables) / sizeof(kVariables[0]);

// Reads the input front to back and never past its end: a byte asked for after the last one is 0.
// A record cut short therefore still decodes, and callers test done() only where they loop.
class Reader {
public:
  Reader(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
  bool done() const { return _at >= _size; }
  std::uint8_t byte() { return _at < _size ? _data[_at++] : 0; }
  // Takes sizeof(T) bytes in the machine's own byte order; on a little-endian one, 01 02 read as
  // uint16 is 0x0201. Bytes missing at the end count as 0.
  template <class T> T value() {
    T v{};
    unsigned char bytes[sizeof(T)] = {};
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      bytes[i] = byte();
    }
    std::memcpy(&v, bytes, sizeof(T));
    return v;
  }
  // Unlike value(), this does not pad: the text ends with the input, so it can be shorter than the
  // length asked for.
  std::string text(std::size_t length) {
    std::string out;
    while (length-- > 0 && !done()) {
      out += char(byte());
    }
    return out;
  }

private:
  const std::uint8_t* _data;
  std::size_t _size;
  std::size_t _at = 0;
};

void setUp() {
  static bool done = false;
  if (done) {
    return;
  }
  done = true;
  // QCoreApplication keeps references to argc and argv, so both must live as long as it does,
  // hence static. The application itself is never deleted, since one serves every input of the
  // process.
  static int argc = 1;
  static char name[] = "robot_events_fuzz";
  static char* argv[] = {name, nullptr};
  new QCoreApplication(argc, argv);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzQuiet();
  setUp();
  static devicetest::DevicePlugin library("dev_rovalo_sim");
  // The plug-in library and the robot last for the whole process, while host, delegate and device
  // are made anew for each input. The name given here is the one the "script:" address below
  // refers to.
  static const std::shared_ptr<ScriptedRobot> robot = ScriptedRobot::create("events_fuzz");
  devicetest::HostStub host;
  plugin::simulation::DeviceDelegate delegate(&host);
  host.set(devicetest::HostStub::Config, "ipAddress", Variant(std::string("script:events_fuzz")));
  {
    // The block ends the device's life before the delegate and host it was loaded with go away.
    devicetest::DevicePlugin::DevicePtr device = library.load("TYK GmbH Rovalo", delegate);
    device->open();
    QCoreApplication::processEvents();
    Reader in(data, size);
    // The cap of 200 records bounds the time one input can take.
    for (int records = 0; !in.done() && records < 200; ++records) {
      switch (in.byte() % 8) {
      case 0: {
        const int which = in.byte() % kNumEvents;
        Event e = Event::make(kEvents[which][0], kEvents[which][1]);
        // Signed, so negative numbers occur too: byte 0xff is -1.
        e.number = static_cast<std::int8_t>(in.byte());
        // Up to 255 values are announced, but the loop stops when the input runs out.
        const int count = in.byte();
        for (int i = 0; i < count && !in.done(); ++i) {
          e.values.push_back(in.value<float>());
        }
        e.text = in.text(in.byte());
        robot->queue(std::move(e));
        break;
      }
      case 1:
        device->read();
        break;
      case 2:
        device->write();
        break;
      case 3:
        device->start();
        break;
      case 4:
        device->stop();
        break;
      case 5: {
        const std::uint32_t width = in.value<std::uint32_t>(), height = in.value<std::uint32_t>();
        const std::uint16_t length = in.value<std::uint16_t>();
        // The remainder keeps the sign, so the number lies between -2 and 2: byte 0x80 is -128 and
        // gives -2.
        Event e = Event::make("Camera", "imageReceivedEvent", {double(width), double(height), 0.0}, "",
                              static_cast<std::int8_t>(in.byte()) % 3);
        // The length is independent of width and height, so the data may not fit the announced
        // size. Length 0 gives an empty buffer, which differs from no data at all; the fill byte
        // is read only when there is a buffer.
        if (length != 0xffff) {
          e.data = std::make_shared<std::vector<unsigned char>>(length, in.byte());
        }
        robot->queue(std::move(e));
        break;
      }
      case 6: {
        const char* name = kVariables[in.byte() % kNumVariables];
        const Variant value(in.value<float>());
        // The same value is set as output, state and configuration, whichever kind the name
        // belongs to.
        host.set(devicetest::HostStub::Output, name, value);
        host.set(devicetest::HostStub::State, name, value);
        host.set(devicetest::HostStub::Config, name, value);
        break;
      }
      default: {
        // Any 16-bit number is cast, so roles the enumeration does not name are requested too. It
        // is read in its own statement, which fixes its place before the argument byte.
        const std::uint16_t role = in.value<std::uint16_t>();
        device->simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(role)),
                                     Variant(int(static_cast<std::int8_t>(in.byte()))));
        break;
      }
      }
    }
    // Even an empty input gets one read, write and stop, and a stop may come without a start.
    device->read();
    device->write();
    device->stop();
    QCoreApplication::processEvents();
  }
  QCoreApplication::processEvents();
  // The robot is shared by all inputs, so its recorded calls are dropped before the next one.
  robot->clearCalls();
  return 0;
}
