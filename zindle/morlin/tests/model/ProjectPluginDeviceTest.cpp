// The project with devices served by a real plug-in library: automatic connection when a device is
// added, and the run-session relay to devices that have a plug-in connection.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DevicePluginFixture.h"
#include "ModelTestSupport.h"
#include "morlin/device/connection/Connection.h"

namespace {

using morlin::device::model::DeviceInstancePtr;
using morlin::device::model::DeviceTypePtr;
using namespace morlin::observer;

class ProjectPluginDeviceTest : public devicetest::DevicePluginFixture {};

TEST_F(ProjectPluginDeviceTest, ADeviceConnectsWhenAddedOnlyWhenItsTypeAsksAndTheCallerAllows) {
  struct Case {
    const char* name;
    bool autoConnect;
    bool allowAutoConnect;
    bool connected;
  };
  // Covers both flags: a type that asks and a caller that allows gives a connection, and taking
  // away either one leaves the device unconnected.
  for (const Case& c : {Case{"asks", true, true, true}, Case{"being read", true, false, false},
                        Case{"manual", false, true, false}}) {
    SCOPED_TRACE(c.name);
    const DeviceTypePtr type = testType("Test Recorder");
    type->setAutoConnect(c.autoConnect);
    const DeviceInstancePtr device = instance(type, c.name);
    ASSERT_TRUE(device->connection());
    journal(device);

    project->addDeviceInstance(device, c.allowAutoConnect);
    EXPECT_EQ(c.connected, device->isConnected());
    // The journal has to agree with isConnected(), so the test sees the library being opened and
    // not merely a flag in the device.
    EXPECT_EQ(c.connected, journal(device).find("open Test Recorder") != std::string::npos);
    device->disconnect();
  }
}

TEST_F(ProjectPluginDeviceTest, RunSessionChangesReachOnlyDevicesWithAPlugInConnection) {
  const DeviceInstancePtr recorder = instance(testType("Test Recorder"), "Recorder");
  const DeviceInstancePtr refused = instance(testType("Test Unknown"), "Refused");
  const DeviceInstancePtr plain = instance(makeType("Plain", "", folder.path()), "Plain");
  // These checks secure the premise of the test: just one of the three devices has a connection,
  // each of the others lacking it for a different reason.
  ASSERT_TRUE(recorder->connection());
  ASSERT_FALSE(refused->connection());
  ASSERT_FALSE(plain->connection());
  modeltest::RecordingObserver heard;
  // The devices without a connection stand before and after the recorder, so a relay that stopped
  // at the first of them would be noticed. The observer listens to all three and to the variables
  // device, so an unwanted notification would add a record.
  for (const DeviceInstancePtr& device : {plain, recorder, refused}) {
    project->addDeviceInstance(device);
    device->registerObserver(EXECUTION_SESSION_CHANGED, &heard);
  }
  project->variableDevice()->registerObserver(EXECUTION_SESSION_CHANGED, &heard);

  // Sends a session and then an empty variant; both have to arrive unchanged.
  for (const tyk::core::variant::Variant& session :
       {tyk::core::variant::Variant(3), tyk::core::variant::Variant()}) {
    // Without this the second round would still count the record of the first.
    heard.clear();
    project->on_notify(EXECUTION_SESSION_CHANGED, nullptr, session);
    const auto records = heard.records();
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(recorder.get(), records[0].source);
    EXPECT_EQ(session, records[0].payload);
  }
}

} // namespace
