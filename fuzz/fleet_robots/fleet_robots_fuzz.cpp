// Feeds one robot-information message of the fleet manager to the robot device's fleet part.
#include <cstddef>
#include <cstdint>

#include <string>

#include "FuzzJsonLeaks.h"
#include "FuzzQuiet.h"
#include "HostStub.h"
#include "MyDorazoz4.h"
#include "tyk/rovalo/api2/ScriptedRobot.h"

using tyk::rovalo::api2::Event;
using tyk::rovalo::api2::ScriptedRobot;

// Queues the input as the JSON of two events, robotInfoEvent and jobListEvent, on a scripted robot
// that the Com object reaches by its "script:" address. The events are queued and processed before
// fleet.read() runs. The robot is shared by all inputs, so its recorded calls are cleared at the
// end.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzQuiet();
  static const std::shared_ptr<ScriptedRobot> robot = ScriptedRobot::create("fleet_fuzz");
  devicetest::HostStub host;
  plugin::simulation::DeviceDelegate delegate(&host);
  tyk::rovalo::api2::Com com;
  rovalo::MyDorazoz4 fleet(delegate);
  fleet.setComId(com.id());
  com.setAddress("script:fleet_fuzz");
  com.connectToServer(false);
  const std::string text(reinterpret_cast<const char*>(data), size);
  robot->queue(Event::make("Dorazoz4", "robotInfoEvent", {}, text));
  robot->queue(Event::make("Dorazoz4", "jobListEvent", {}, text));
  com.processEvents();
  fleet.read();
  com.disconnectFromServer();
  robot->clearCalls();
  return 0;
}
