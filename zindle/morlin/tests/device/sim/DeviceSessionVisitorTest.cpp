/*
 * Runs the start, read, write and stop visitors over the devices of a project and checks which
 * plug-in calls come out of it. Devices go into the project first, then a simulation session is
 * created from that project, and each visitor built on the session is handed to the devices one
 * after another. The plug-in library's journal is the witness: it shows which devices were reached
 * and in what order. Failing devices show which exceptions reach the caller and which end in the
 * log.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DevicePluginFixture.h"
#include "morlin/device/sim/ReadSimulator.h"
#include "morlin/device/sim/StartSimulator.h"
#include "morlin/device/sim/StopSimulator.h"
#include "morlin/device/sim/WriteSimulator.h"
#include "morlin/sim/session/SimulationSession.h"

namespace {

using devicetest::DevicePluginFixture;
using morlin::device::model::DeviceInstancePtr;
using morlin::sim::session::SimulationSession;
using morlin::sim::session::SimulationSessionPtr;

class DeviceSessionVisitorTest : public DevicePluginFixture {
protected:
  /// Adds a device of the type to the project.
  DeviceInstancePtr add(const morlin::device::model::DeviceTypePtr& type, const std::string& name) {
    // The device goes into two places: the project, from which the session is created, and the
    // list that visitAll walks. The tests add their devices before they create the session.
    const DeviceInstancePtr device = instance(type, name);
    project->addDeviceInstance(device);
    devices.push_back(device);
    return device;
  }

  /// Visits every device in the project's order.
  void visitAll(tessil::gen::Generator& visitor) {
    for (const DeviceInstancePtr& device : devices) {
      device->acceptGenerator(visitor);
    }
  }

  // Kept in the order of adding, which the expected journals and the indexes used in the tests
  // rely on.
  std::vector<DeviceInstancePtr> devices;
};

TEST_F(DeviceSessionVisitorTest, EachVisitorReachesThePluginsOfDevicesWithASession) {
  const DeviceInstancePtr first = add(testType("Test Recorder"), "First");
  // Devices without a plug-in get no session and are passed over.
  add(makeType("Plain", "", folder.path()), "Plain");
  add(makeType("Generic", "device_test_plugins", folder.path()), "Generic");
  // "none" matches no operation, so this device notes its calls like the recorder and never
  // throws.
  add(testType("Test Throwing none"), "Second");
  // Reading the journal empties it, so the entries from loading and building the devices don't
  // show up in the comparison below. The journal belongs to the library, so the first device also
  // answers for the second.
  journal(first);

  const SimulationSessionPtr session = SimulationSession::create(project);
  EXPECT_TRUE(session->getDeviceExecutionSession(devices[0]));
  EXPECT_FALSE(session->getDeviceExecutionSession(devices[1]));
  EXPECT_FALSE(session->getDeviceExecutionSession(devices[2]));
  EXPECT_TRUE(session->getDeviceExecutionSession(devices[3]));

  morlin::device::sim::StartSimulator start(session);
  morlin::device::sim::ReadSimulator read(session);
  morlin::device::sim::WriteSimulator write(session);
  morlin::device::sim::StopSimulator stop(session);
  // One visitor passes over all devices before the next begins, so the journal is grouped by
  // operation and not by device.
  for (tessil::gen::Generator* visitor : std::vector<tessil::gen::Generator*>{&start, &read, &write, &stop}) {
    visitAll(*visitor);
  }
  // The recorder notes the output value it reads during write. Nothing changes "command" in this
  // run, so the model's value is the one expected in the entry.
  const std::string command = first->getOutput("command")->read().toString();
  EXPECT_EQ("start Test Recorder|start Test Throwing none|read Test Recorder|read Test Throwing none|write "
            "Test Recorder " +
                command + "|write Test Throwing none|stop Test Recorder|stop Test Throwing none",
            journal(first));
}

// The engine logs what start, read and write throw; the stop visitor logs what a device's stop
// throws itself, so that a pass over all devices goes on and every device is stopped.
TEST_F(DeviceSessionVisitorTest, AFailingStopIsLoggedAndEveryOtherDeviceStillStopped) {
  // The failing device comes first, so the stop entry of the second one proves that the pass went
  // on after the exception.
  const DeviceInstancePtr first = add(testType("Test Throwing stop"), "First");
  add(testType("Test Recorder"), "Second");
  const SimulationSessionPtr session = SimulationSession::create(project);
  journal(first);

  morlin::device::sim::StartSimulator start(session);
  EXPECT_NO_THROW(visitAll(start));
  // Capturing begins after the start pass, so the messages compared below come from stopping
  // alone.
  modeltest::LogCapture log;
  morlin::device::sim::StopSimulator stop(session);
  EXPECT_NO_THROW(visitAll(stop));
  EXPECT_EQ("start Test Throwing stop|start Test Recorder|stop Test Throwing stop|stop Test Recorder",
            journal(first));
  EXPECT_EQ(std::vector<std::string>{"Simulation failed with the following message: Test Throwing stop "
                                     "failed to stop"},
            log.texts());
}

TEST_F(DeviceSessionVisitorTest, FailuresOfStartReadAndWriteReachTheEngine) {
  for (const std::string operation : {"start", "read", "write"}) {
    SCOPED_TRACE(operation);
    // Each round needs an empty list and a new project, or the failing device of the round before
    // would be visited again.
    devices.clear();
    project = morlin::model::Project::create();
    add(testType("Test Throwing " + operation), "Failing");
    const SimulationSessionPtr session = SimulationSession::create(project);
    morlin::device::sim::StartSimulator start(session);
    morlin::device::sim::ReadSimulator read(session);
    morlin::device::sim::WriteSimulator write(session);
    // The casts give the branches a common type, because the simulator classes don't convert to
    // one another.
    tessil::gen::Generator& visitor = operation == "start"  ? static_cast<tessil::gen::Generator&>(start)
                                      : operation == "read" ? static_cast<tessil::gen::Generator&>(read)
                                                            : write;
    try {
      visitAll(visitor);
      ADD_FAILURE() << "no exception";
    } catch (const std::exception& error) {
      // For "read" the text is "Test Throwing read failed to read", so the plug-in's own message
      // arrives unchanged.
      EXPECT_EQ("Test Throwing " + operation + " failed to " + operation, std::string(error.what()));
    }
  }
}

TEST_F(DeviceSessionVisitorTest, AVisitorWithoutSessionPassesEveryDeviceOver) {
  const DeviceInstancePtr device = add(testType("Test Recorder"), "Device");
  journal(device);
  morlin::device::sim::StartSimulator start(nullptr);
  visitAll(start);
  EXPECT_EQ("", journal(device));
}

} // namespace
