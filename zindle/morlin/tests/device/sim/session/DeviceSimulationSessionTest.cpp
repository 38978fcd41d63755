/*
 * Checks how a simulation session takes over a device's connection. While a session exists, the
 * plug-in's callbacks go to it instead of the device instance, and releasing the current session
 * gives them back. The fixture makes a recorder device, opens a session on its connection and
 * touches the journal before each test. The tests then play the plug-in's part with exec() or
 * drive the session's own points, and compare what the session, the model, the log and the journal
 * hold.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../sim/HistoryRecorder.h"
#include "DevicePluginFixture.h"
#include "morlin/device/connection/Connection.h"
#include "morlin/device/sim/session/DeviceSimulationSession.h"
#include "tessil/Exception.h"

namespace {

using devicetest::DevicePluginFixture;
using morlin::device::connection::Connection;
using morlin::device::connection::ConnectionPtr;
using morlin::device::model::DeviceInstancePtr;
using morlin::device::sim::session::DeviceSimulationSession;
using morlin::device::sim::session::DeviceSimulationSessionPtr;
using tyk::core::variant::Variant;

// Turns a failed create() into its message so that tests can compare plain text. A session that is
// created after all is dropped at once, and the function returns "no error".
std::string errorOf(Connection* connection) {
  try {
    DeviceSimulationSession::create(connection);
  } catch (const util::Exception& error) {
    return error.what();
  }
  return "no error";
}

class DeviceSimulationSessionTest : public DevicePluginFixture {
protected:
  // The order matters: the session is built from the device's connection, so the device and its
  // connection are checked first. A failed ASSERT here also keeps the test body from running on a
  // null device or session.
  void SetUp() override {
    DevicePluginFixture::SetUp();
    device = instance(testType("Test Recorder"));
    ASSERT_TRUE(device->connection());
    ASSERT_TRUE(device->getInput("speed")) << "the type's variables";
    session = DeviceSimulationSession::create(device->connection().get());
    // Called for its effect alone, the returned text is dropped; tests below compare the whole
    // journal exactly.
    journal(device);
  }

  // Declared before the session, so the fixture lets go of the session first and the device is
  // still there when that happens.
  DeviceInstancePtr device;
  DeviceSimulationSessionPtr session;
};

TEST_F(DeviceSimulationSessionTest, ASessionNeedsAConnectionWithAPluginDevice) {
  EXPECT_EQ("Connection is not available!", errorOf(nullptr));
  // This connection is made by hand because create() must be given one that exists but has no
  // plug-in, which is the second check after the null one.
  const DeviceInstancePtr unknown = instance(testType("Test Unknown"), "Unknown");
  const ConnectionPtr withoutPlugin = Connection::create(unknown.get());
  ASSERT_FALSE(withoutPlugin->getPlugin());
  EXPECT_EQ("Device's connection plugin is not available!", errorOf(withoutPlugin.get()));
  // The refused create() must leave the callback with the instance. The cast yields the instance's
  // callback base, so both sides compare as the same pointer type.
  EXPECT_EQ(static_cast<plugin::simulation::DeviceCallback*>(unknown.get()), withoutPlugin->getCallback());
}

TEST_F(DeviceSimulationSessionTest, ThePluginTalksToTheSessionUntilItEnds) {
  const ConnectionPtr connection = device->connection();
  EXPECT_EQ(session.get(), connection->getCallback());
  EXPECT_EQ(connection.get(), session->getConnection());
  // The test writes before + 1, a value the model does not hold, so each later read shows whether
  // it came from the session or the model.
  const int before = device->getInput("speed")->read().toInt();

  exec(device, "writeInput speed", Variant::fromInt(before + 1));
  EXPECT_EQ(before + 1, session->getInputSession("speed")->read().toInt());
  EXPECT_EQ(before + 1, exec(device, "readInput speed").toInt());
  EXPECT_EQ(before, device->getInput("speed")->read().toInt()) << "the model keeps its value";

  // From here on the local connection pointer is used to see who receives the callbacks.
  session.reset();
  EXPECT_EQ(static_cast<plugin::simulation::DeviceCallback*>(device.get()), connection->getCallback());
  modeltest::LogCapture log;
  // Without a session the same read yields an empty variant and a log message instead of the
  // earlier value.
  EXPECT_TRUE(exec(device, "readInput speed").isEmpty()) << "modelling mode again";
  EXPECT_TRUE(log.contains("Cannot read device input when in modeling mode."));
  EXPECT_EQ(before, device->getInput("speed")->read().toInt());
}

// A session replaced by a newer one leaves the newer one in place when it goes.
TEST_F(DeviceSimulationSessionTest, OnlyTheCurrentSessionHandsTheCallbackBack) {
  const ConnectionPtr connection = device->connection();
  DeviceSimulationSessionPtr newer = DeviceSimulationSession::create(connection.get());
  EXPECT_EQ(newer.get(), connection->getCallback());
  session.reset();
  EXPECT_EQ(newer.get(), connection->getCallback());
  newer.reset();
  EXPECT_EQ(static_cast<plugin::simulation::DeviceCallback*>(device.get()), connection->getCallback());
}

TEST_F(DeviceSimulationSessionTest, AnInputThePluginWritesThatTheDeviceLacksIsWarnedAboutAndNotStored) {
  modeltest::LogCapture log;
  exec(device, "writeInput x", Variant::fromInt(3));
  // Comparing the whole list also proves that no second message is logged.
  EXPECT_EQ(
      std::vector<std::string>{"Attempt to write to nonexistent input connector \"x\" of device \"Device\"!"},
      log.texts());
  EXPECT_FALSE(session->getInputSession("x"));
  EXPECT_FALSE(session->getStateVariableSession("x"));
}

TEST_F(DeviceSimulationSessionTest, ConfigurationWritesReachTheModelAtOnce) {
  // Unlike an input write, which stays in the session, this one is seen in the model without a
  // poll or the end of the session.
  exec(device, "writeConfig port", Variant::fromInt(11));
  EXPECT_EQ(11, device->getConfigVar("port")->read().toInt());
  EXPECT_EQ(11, exec(device, "readConfig port").toInt());
}

TEST_F(DeviceSimulationSessionTest, AHistoryDepthThePluginRegistersShapesThePoll) {
  // The recorder listens to the model's input, not the session's, so it sees what pollHistory()
  // hands on.
  simtest::HistoryRecorder speed(*device->getInput("speed"));
  exec(device, "registerInput speed", Variant::fromInt(2));
  for (int i = 1; i <= 4; ++i) {
    exec(device, "writeInput speed", Variant::fromInt(i));
  }
  session->pollHistory();
  std::vector<int> values;
  for (const Variant& value : speed.values()) {
    values.push_back(value.toInt());
  }
  // With a depth of 2, the writes 1, 2, 3, 4 leave the last two, delivered oldest first.
  EXPECT_EQ((std::vector<int>{3, 4}), values);
  modeltest::LogCapture log;
  exec(device, "registerInput nothing", Variant::fromInt(2));
  EXPECT_TRUE(log.messages().empty()) << "an unknown name is ignored without a message";
}

TEST_F(DeviceSimulationSessionTest, ThePointsOfARunReachThePluginDevice) {
  session->start();
  session->read();
  // What the units wrote into the device's output is what the plug-in's write sends.
  session->writeOutput("command", Variant::fromInt(7));
  session->write();
  session->read();
  session->stop();
  EXPECT_EQ(
      "start Test Recorder|read Test Recorder|write Test Recorder 7|read Test Recorder|stop Test Recorder",
      journal(device));
  // The plug-in's read wrote its input through the session.
  EXPECT_EQ(2, session->getInputSession("speed")->read().toInt());
}

TEST_F(DeviceSimulationSessionTest, ConnectionRequestsAndMessagesReachTheDeviceInstance) {
  modeltest::RecordingObserver observer;
  device->registerObserver(&observer);
  // The plug-in asks for the connection here, and the instance really opens: the journal below
  // shows the open and the close.
  EXPECT_TRUE(exec(device, "connect").toBool());
  EXPECT_TRUE(device->isConnected());
  exec(device, "connected");
  exec(device, "postMessage", Variant::fromInt(5));
  exec(device, "disconnected");
  EXPECT_TRUE(exec(device, "disconnect").toBool());
  EXPECT_FALSE(device->isConnected());
  EXPECT_EQ("open Test Recorder|close Test Recorder", journal(device));

  const auto records = observer.records();
  // Five calls were made but three records are expected: connected, message and disconnected, in
  // that order.
  ASSERT_EQ(3u, records.size());
  EXPECT_EQ(morlin::observer::DEVICE_CONNECTED, records[0].role);
  EXPECT_EQ(morlin::observer::DEVICE_MESSAGE, records[1].role);
  EXPECT_EQ(morlin::observer::DEVICE_DISCONNECTED, records[2].role);
  for (const auto& record : records) {
    EXPECT_EQ(device.get(), record.source);
  }
  EXPECT_TRUE(records[0].payload.isEmpty());
  bool ok = false;
  // The flag tells a payload of another type from a real pair, so it is asserted before the pair's
  // parts are compared.
  const auto message = records[1].payload.get<std::pair<plugin::plugin::DataRole, Variant>>(&ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(plugin::plugin::DataRole(7), message.first);
  EXPECT_EQ(5, message.second.toInt());
}

TEST_F(DeviceSimulationSessionTest, TheBasePathIsTheDescriptionFolder) {
  EXPECT_EQ(folder.path().string(), exec(device, "basePath").toString());
  EXPECT_EQ(0, exec(device, "inputCount").toInt());
}

} // namespace
