#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "DevicePluginFixture.h"
#include "morlin/device/connection/Connection.h"
#include "morlin/device/sim/session/DeviceSimulationSession.h"

namespace {

using devicetest::DevicePluginFixture;
using morlin::device::model::DeviceInstancePtr;
using morlin::device::sim::session::DeviceSimulationSession;
using morlin::device::sim::session::DeviceSimulationSessionPtr;
using tyk::core::variant::Variant;

/// Waits, boundedly, until the state variable's model value moves past `after`.
bool modelCountPasses(const DeviceInstancePtr& device, int after) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (device->getStateVar("count")->read().toInt() > after) {
      return true;
    }
    std::this_thread::yield();
  }
  return false;
}

class DeviceSimulationSessionStressTest : public DevicePluginFixture {};

// The plug-in's own thread calls back all the time while runs begin and end: every call reaches
// either the device instance or a live session, never a destroyed one.
TEST_F(DeviceSimulationSessionStressTest, RunsStartAndEndWhileThePluginThreadCallsBack) {
  DEVICE_TEST_NEEDS_VARIABLES();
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
  DEVICE_TEST_NEEDS_VARIABLES();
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

} // namespace
