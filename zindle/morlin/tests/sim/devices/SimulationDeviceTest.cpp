// Runs of a project with plug-in devices: the devices start in the project's order once the tree
// is built and stop after the program, a failing device is logged once while every other device
// is still stopped, and the root reads and writes the devices through their sessions.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DevicePluginFixture.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sim/SimulationThread.h"
#include "morlin/sim/session/SimulationSession.h"

namespace {

using morlin::device::model::DeviceInstancePtr;
using morlin::sim::session::ExecutionSessionPtr;
using tyk::core::variant::Variant;

// A project with one diagram and the devices a test adds to it. `run` drives a complete
// simulation, while `startsAndStops` and `errorLines` reduce the journal and the log to what the
// tests compare.
class SimulationDeviceTest : public devicetest::DevicePluginFixture {
protected:
  void SetUp() override {
    DevicePluginFixture::SetUp();
    diagram = morlin::sdf::Model::create(project.get(), util::XmlString("P"));
    project->addSDFModel(diagram);
  }
  void TearDown() override {
    // Both are dropped before the base class tears down, so this class holds on to no diagram or
    // device beyond that point.
    diagram.reset();
    devices.clear();
    DevicePluginFixture::TearDown();
  }

  // The order of the calls is the order the start, stop, read and write checks expect, and the
  // first device added is the one the journal is read through.
  DeviceInstancePtr add(const std::string& typeId, const std::string& name) {
    const DeviceInstancePtr device = instance(testType(typeId), name);
    project->addDeviceInstance(device);
    devices.push_back(device);
    return device;
  }

  /// A whole run of the diagram: meet, start, let it announce its tree, terminate, meet again.
  /// Answers the tree it announced.
  ExecutionSessionPtr run() {
    std::unique_ptr<morlin::sim::SimulationThread> thread(
        new morlin::sim::SimulationThread(project, diagram, util::XTime(0.0005)));
    modeltest::RecordingObserver announcements;
    // Registered before the start, so that no announcement of the run is missed.
    thread->getExecution()->registerObserver(morlin::observer::EXECUTION_SESSION_CHANGED, &announcements);
    thread->getExecution()->sync();
    thread->getExecution()->start();
    // Waits up to 20 seconds, looking about once a millisecond. If nothing is announced, the run
    // is still ended in order and the count below reports it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (announcements.records().empty() && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    thread->getExecution()->terminate();
    thread->getExecution()->sync();
    // `announcements` is declared after `thread` and so destroyed before it; deregistering keeps
    // the execution from pointing at a dead observer.
    thread->getExecution()->deregisterObserverAllRoles(&announcements);
    const auto records = announcements.records();
    // A run announces twice, and the first record carries the tree. With no record at all the
    // answer is a null pointer, on which the callers assert.
    EXPECT_EQ(2u, records.size());
    return records.empty() ? ExecutionSessionPtr() : records.front().payload.get<ExecutionSessionPtr>();
  }

  /// The journal's entries for starting and stopping, in order.
  std::string startsAndStops() {
    std::string kept;
    // The added bar closes the last entry, so the loop can cut each entry at its bar: "start
    // A|read A|stop A" comes back as "start A|stop A". An empty journal gives one empty entry,
    // which is dropped.
    std::string all = journal(devices.front()) + "|";
    for (std::size_t begin = 0, end; (end = all.find('|', begin)) != std::string::npos; begin = end + 1) {
      const std::string entry = all.substr(begin, end - begin);
      if (entry.compare(0, 6, "start ") == 0 || entry.compare(0, 5, "stop ") == 0) {
        kept += (kept.empty() ? "" : "|") + entry;
      }
    }
    return kept;
  }

  int errorLines(const modeltest::LogCapture& log) const {
    int errors = 0;
    for (const auto& message : log.messages()) {
      errors += message.first == tessil::Log::VerbosityError ? 1 : 0;
    }
    return errors;
  }

  morlin::sdf::ModelPtr diagram;
  std::vector<DeviceInstancePtr> devices;
};

TEST_F(SimulationDeviceTest, DevicesStartInTheProjectsOrderAndStopAfterTheRun) {
  add("Test Recorder", "First");
  add("Test Throwing none", "Second");
  // Reading the journal here takes out what was recorded before the run; the exact comparison
  // below needs the run's entries alone.
  journal(devices.front());
  modeltest::LogCapture log;
  const ExecutionSessionPtr root = run();
  ASSERT_TRUE(root);
  EXPECT_EQ(2u, root->getDeviceExecutionSessions().size());
  // Devices stop in the order in which they started, not in reverse.
  EXPECT_EQ("start Test Recorder|start Test Throwing none|stop Test Recorder|stop Test Throwing none",
            startsAndStops());
  EXPECT_EQ(0, errorLines(log));
}

// `started` is the expected journal up to the first stop, with its closing bar. A failing start is
// journalled and keeps the second device from starting, so that case lists one start; a failing
// stop comes after both starts. The stops of both devices follow either way.
struct FailingDevice {
  const char* type;
  const char* started;
};

class SimulationFailingDeviceTest : public SimulationDeviceTest,
                                    public ::testing::WithParamInterface<FailingDevice> {};

TEST_P(SimulationFailingDeviceTest, OneErrorLineAndEveryOtherDeviceStopped) {
  add(GetParam().type, "Failing");
  add("Test Recorder", "Other");
  journal(devices.front());
  modeltest::LogCapture log;
  ASSERT_TRUE(run());
  const std::string entries = startsAndStops();
  EXPECT_EQ(std::string(GetParam().started) + "stop " + GetParam().type + "|stop Test Recorder", entries);
  EXPECT_EQ(1, errorLines(log));
  EXPECT_TRUE(log.contains("failed to ")) << "the device's own message";
}

INSTANTIATE_TEST_SUITE_P(StartOrStop, SimulationFailingDeviceTest,
                         ::testing::Values(FailingDevice{"Test Throwing start", "start Test Throwing start|"},
                                           FailingDevice{"Test Throwing stop",
                                                         "start Test Throwing stop|start Test Recorder|"}),
                         [](const ::testing::TestParamInfo<FailingDevice>& info) {
                           // Cuts off the common beginning, so "Test Throwing stop" names its case
                           // "stop".
                           return std::string(info.param.type).substr(std::string("Test Throwing ").size());
                         });

// The editing thread removes a device while the run steps: the execution thread stops it at its
// next step, and the end of the run does not stop it again.
TEST_F(SimulationDeviceTest, ADeviceRemovedDuringTheRunIsStoppedOnceOnTheExecutionThread) {
  // Added first because the journal is read through `devices.front()`, which has to stay in the
  // project when the other device is removed.
  add("Test Throwing none", "Stays");
  const DeviceInstancePtr removed = add("Test Recorder", "Removed");
  journal(devices.front());
  std::string entries;
  // Collects the journal until it holds `entry` at or after `from` (bounded); answers its position.
  auto waitFor = [&](const std::string& entry, std::string::size_type from) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Each read is appended, so positions found earlier stay valid while new entries arrive. An
    // entry already collected is found without another read.
    while (entries.find(entry, from) == std::string::npos && std::chrono::steady_clock::now() < end) {
      entries += journal(devices.front()) + "|";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return entries.find(entry, from);
  };

  std::unique_ptr<morlin::sim::SimulationThread> thread(
      new morlin::sim::SimulationThread(project, diagram, util::XTime(0.0005)));
  thread->getExecution()->sync();
  thread->getExecution()->start();
  const auto firstRead = waitFor("read Test Recorder", 0);
  // Each stage is tried only if the one before succeeded, otherwise its position is npos. No
  // assertion returns early up to here, so the thread is terminated below before the results are
  // judged.
  const bool removedNow = firstRead != std::string::npos && project->removeDeviceInstance(removed);
  const auto stop = removedNow ? waitFor("stop Test Recorder", 0) : std::string::npos;
  // The run goes on after the stop.
  const auto laterStep =
      stop != std::string::npos ? waitFor("read Test Throwing none", stop) : std::string::npos;
  thread->getExecution()->terminate();
  thread->getExecution()->sync();
  // Collects what the end of the run recorded, such as the stop of the device that stayed.
  entries += journal(devices.front());

  ASSERT_TRUE(removedNow) << entries;
  ASSERT_NE(std::string::npos, stop) << entries;
  EXPECT_NE(std::string::npos, laterStep) << entries;
  // `stop` is the first match in the whole text, so being equal to the last match means there is
  // exactly one.
  EXPECT_EQ(stop, entries.rfind("stop Test Recorder")) << "stopped once: " << entries;
  EXPECT_EQ(std::string::npos, entries.find("read Test Recorder", stop)) << entries;
  EXPECT_NE(std::string::npos, entries.find("stop Test Throwing none", stop)) << entries;
  EXPECT_TRUE(exec(removed, "stoppedOnReadThread").toBool()) << "stopped on the thread that steps the run";
}

TEST_F(SimulationDeviceTest, TheRootReadsAndWritesEveryDeviceInTheProjectsOrder) {
  add("Test Recorder", "First");
  add("Test Throwing none", "Second");
  const ExecutionSessionPtr root = morlin::sim::session::SimulationSession::create(project);
  journal(devices.front());
  root->readDevices();
  root->writeDevices();
  const std::string entries = journal(devices.front());
  // Position 0 pins the order: both reads come before the first write. The second write is
  // searched separately, so other entries may stand between the two.
  EXPECT_EQ(0u, entries.find("read Test Recorder|read Test Throwing none|write Test Recorder")) << entries;
  EXPECT_NE(std::string::npos, entries.find("|write Test Throwing none")) << entries;
}

TEST_F(SimulationDeviceTest, TheRootReadsAndWritesTheVariablesOfADevicesSession) {
  const DeviceInstancePtr device = add("Test Recorder", "First");
  const ExecutionSessionPtr root = morlin::sim::session::SimulationSession::create(project);

  const morlin::model::VariablePtr command = device->getOutput("command");
  // The device is passed along because the root finds the session that holds the variable through
  // it; the same read without it fails below.
  EXPECT_TRUE(root->write(command, Variant::fromInt(12), device.get()));
  Variant value;
  EXPECT_TRUE(root->read(command, value, device.get()));
  EXPECT_EQ(12, value.toInt());
  EXPECT_FALSE(root->read(command, value)) << "without the device no session holds it";
  EXPECT_NE(12, command->read().toInt()) << "the model variable is not written during the run";
}

} // namespace
