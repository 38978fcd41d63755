#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DevicePluginFixture.h"
#include "morlin/device/connection/Connection.h"
#include "morlin/device/sim/session/DeviceSimulationSession.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sim/SimulationThread.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "tessil/thread/XTime.h"

namespace {

using devicetest::DevicePluginFixture;
using morlin::device::model::DeviceInstancePtr;
using morlin::device::sim::session::DeviceSimulationSession;
using morlin::device::sim::session::DeviceSimulationSessionPtr;
using tyk::core::variant::Variant;

/// Waits, boundedly, until the condition holds.
template <class Condition> bool eventually(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) {
      return true;
    }
    std::this_thread::yield();
  }
  return condition();
}

/// Waits, boundedly, until the state variable's model value moves past `after`.
bool modelCountPasses(const DeviceInstancePtr& device, int after) {
  return eventually([&] { return device->getStateVar("count")->read().toInt() > after; });
}

/// Keeps the session tree a run announces.
class SessionCatcher : public morlin::observer::Observer {
public:
  void on_notify(const morlin::observer::DataRole&, const morlin::observer::Observable*,
                 const Variant& value) override {
    const auto session = value.get<morlin::sim::session::ExecutionSessionPtr>();
    std::lock_guard<std::mutex> lock(_mutex);
    if (session) {
      _session = session;
    }
  }
  morlin::sim::session::ExecutionSessionPtr take() {
    std::lock_guard<std::mutex> lock(_mutex);
    morlin::sim::session::ExecutionSessionPtr session;
    session.swap(_session);
    return session;
  }

private:
  std::mutex _mutex;
  morlin::sim::session::ExecutionSessionPtr _session;
};

class DeviceSimulationSessionStressTest : public DevicePluginFixture {};

// The plug-in's own thread calls back all the time while runs begin and end: every call reaches
// either the device instance or a live session, never a destroyed one.
TEST_F(DeviceSimulationSessionStressTest, RunsStartAndEndWhileThePluginThreadCallsBack) {
  const DeviceInstancePtr device = instance(testType("Test Threaded"));
  ASSERT_TRUE(device->connection());
  ASSERT_TRUE(device->getStateVar("count"));
  ASSERT_TRUE(device->connect()) << "opening starts the plug-in's thread";
  for (int run = 0; run < 100; ++run) {
    const int modelBefore = device->getStateVar("count")->read().toInt();
    {
      const DeviceSimulationSessionPtr session = DeviceSimulationSession::create(device->connection().get());
      session->start();
      for (int step = 0; step < 3; ++step) {
        session->read();
        session->write();
        std::this_thread::yield();
      }
      session->stop();
    }
    // Between runs the thread's writes reach the model again.
    ASSERT_TRUE(modelCountPasses(device, modelBefore)) << "run " << run;
  }
  EXPECT_TRUE(device->disconnect());
}

TEST_F(DeviceSimulationSessionStressTest, ADeviceGoesWhileItsPluginThreadRuns) {
  for (int round = 0; round < 20; ++round) {
    DeviceInstancePtr device = instance(testType("Test Threaded"));
    ASSERT_TRUE(device->getStateVar("count"));
    device->connect();
    DeviceSimulationSessionPtr session = DeviceSimulationSession::create(device->connection().get());
    session->start();
    session.reset();
    EXPECT_TRUE(modelCountPasses(device, device->getStateVar("count")->read().toInt()));
    // The plug-in device is deleted (and its thread joined) before the instance's variables go.
    device.reset();
  }
}

class DeviceRunTest : public DevicePluginFixture {
protected:
  DeviceInstancePtr add(const morlin::device::model::DeviceTypePtr& type, const std::string& name) {
    const DeviceInstancePtr device = instance(type, name);
    project->addDeviceInstance(device);
    return device;
  }
  morlin::sdf::ModelPtr program() {
    const morlin::sdf::ModelPtr diagram = morlin::sdf::Model::create(project.get(), util::XmlString("P"));
    project->addSDFModel(diagram);
    return diagram;
  }
};

// A run on the execution thread: the devices' plug-ins are started, their callbacks reach the
// run's sessions while a plug-in thread writes, and after the run they reach the instances again.
TEST_F(DeviceRunTest, TheExecutionThreadDrivesTheDevicesAndHandsTheirCallbacksBack) {
  const DeviceInstancePtr first = add(testType("Test Throwing none"), "First");
  const DeviceInstancePtr threaded = add(testType("Test Threaded"), "Threaded");
  const DeviceInstancePtr plain = add(makeType("Plain", "", folder.path()), "Plain");
  ASSERT_TRUE(threaded->connect());
  journal(first);
  const int modelSpeed = threaded->getInput("speed")->read().toInt();
  SessionCatcher catcher;
  {
    morlin::sim::SimulationThread thread(project, program(), util::XTime(0.001));
    const morlin::sim::ExecutionPtr execution = thread.getExecution();
    execution->registerObserver(morlin::observer::EXECUTION_SESSION_CHANGED, &catcher);
    execution->start();
    execution->sync();
    morlin::sim::session::ExecutionSessionPtr session;
    ASSERT_TRUE(eventually([&] { return bool(session = catcher.take()); }));
    {
      const auto deviceSession = session->getDeviceExecutionSession(threaded);
      ASSERT_TRUE(deviceSession);
      EXPECT_FALSE(session->getDeviceExecutionSession(plain));
      EXPECT_EQ(deviceSession.get(), threaded->connection()->getCallback());
      // The plug-in's thread writes its input into the run's session once the device is started.
      EXPECT_TRUE(eventually(
          [&] { return deviceSession->getInputSession("speed")->read().toInt() > modelSpeed + 10; }));
    }
    session.reset();
    execution->terminate();
    execution->sync();
  }
  EXPECT_EQ(static_cast<plugin::simulation::DeviceCallback*>(threaded.get()),
            threaded->connection()->getCallback());
  EXPECT_EQ(modelSpeed, threaded->getInput("speed")->read().toInt()) << "the run never wrote the model";
  const std::string entries = journal(first);
  for (const char* entry :
       {"start Test Throwing none", "start Test Threaded", "stop Test Throwing none", "stop Test Threaded"}) {
    EXPECT_NE(std::string::npos, entries.find(entry)) << entry << " in " << entries;
  }
  EXPECT_TRUE(threaded->disconnect());
}

TEST_F(DeviceRunTest, ADeviceThatFailsToStartEndsTheRunAndEveryDeviceIsStopped) {
  const DeviceInstancePtr first = add(testType("Test Throwing start"), "First");
  add(testType("Test Recorder"), "Second");
  journal(first);
  modeltest::LogCapture log;
  {
    morlin::sim::SimulationThread thread(project, program(), util::XTime(0.001));
    thread.getExecution()->start();
    thread.getExecution()->sync();
    // The run ends by itself.
    thread.getExecution()->sync();
  }
  EXPECT_EQ("start Test Throwing start|stop Test Throwing start|stop Test Recorder", journal(first));
  EXPECT_TRUE(
      log.contains("Simulation plugin failed with the following error: Test Throwing start failed to start"));
}

} // namespace
