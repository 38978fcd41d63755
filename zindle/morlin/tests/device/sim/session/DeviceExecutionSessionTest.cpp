/*
 * Tests a device execution session, the object that stands between a device's model, the engine
 * and the plug-in. The tests play both sides: they make the calls a plug-in would make through the
 * DeviceCallback interface, and the engine's calls with model variables. Input, output and state
 * variable values stay in the session until a poll announces them to observers of the model
 * variables, while configuration writes go to the model directly. The session is created straight
 * from a device instance, so no plug-in code answers here.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../sim/HistoryRecorder.h"
#include "DevicePluginFixture.h"
#include "morlin/device/sim/session/DeviceExecutionSession.h"
#include "morlin/model/TypeRegistry.h"

namespace {

using devicetest::DevicePluginFixture;
using morlin::device::model::DeviceInstancePtr;
using morlin::device::sim::session::DeviceExecutionSession;
using morlin::device::sim::session::DeviceExecutionSessionPtr;
using plugin::simulation::DeviceCallback;
using tyk::core::variant::Variant;

// Turns recorded values into plain integers, so that they can be compared with a literal list.
std::vector<int> ints(const std::vector<Variant>& values) {
  std::vector<int> result;
  for (const Variant& value : values) {
    result.push_back(value.toInt());
  }
  return result;
}

// Gives every test a new device and a session on it. The session is declared after the device and
// is therefore released first, which matters because it was created from a raw pointer to the
// device.
class DeviceExecutionSessionTest : public DevicePluginFixture {
protected:
  // The base set-up runs first, since the type and the instance come from it. If the type has no
  // "speed" input, the fatal assertion ends the set-up and the test body is not run, so no test
  // works on a null session.
  void SetUp() override {
    DevicePluginFixture::SetUp();
    device = instance(testType("Test Recorder"));
    ASSERT_TRUE(device->getInput("speed")) << "the type's variables";
    session = DeviceExecutionSession::create(device.get());
  }

  DeviceInstancePtr device;
  DeviceExecutionSessionPtr session;
};

// Names are looked up per kind: "command" is an output and is not found among the inputs, and
// "port" is not found among the state variables. Asking with the model variable leads to the same
// session object as asking with its name.
TEST_F(DeviceExecutionSessionTest, EveryVariableOfTheDeviceGetsASessionOfItsKind) {
  EXPECT_TRUE(session->getInputSession("speed"));
  EXPECT_TRUE(session->getOutputSession("command"));
  EXPECT_TRUE(session->getStateVariableSession("count"));
  EXPECT_TRUE(session->getConfigVariableSession("port"));
  EXPECT_FALSE(session->getInputSession("command"));
  EXPECT_FALSE(session->getOutputSession("speed"));
  EXPECT_FALSE(session->getStateVariableSession("port"));
  EXPECT_FALSE(session->getConfigVariableSession("count"));
  EXPECT_EQ(session->getInputSession("speed"), session->getVariableSession(device->getInput("speed").get()));
  EXPECT_EQ(session->getConfigVariableSession("port"),
            session->getVariableSession(device->getConfigVar("port").get()));
  EXPECT_EQ(device.get(), session->getDeviceInstance());
}

// The sessions carry the run's values; the model keeps what it had before the run.
TEST_F(DeviceExecutionSessionTest, InputsOutputsAndStateVariablesLiveInTheSessions) {
  // The calls go through the interface that a plug-in sees, while session->read and session->write
  // below are the engine's way to the same values.
  DeviceCallback& callback = *session;
  struct Case {
    const char* name;
    std::function<Variant()> read;
    std::function<void(const Variant&)> write;
    morlin::model::VariablePtr model;
  };
  // One row for each kind whose value lives in the session; configuration is left out because its
  // writes reach the model.
  const Case cases[] = {
      {"speed", [&] { return callback.readInput("speed"); },
       [&](const Variant& v) { callback.writeInput("speed", v); }, device->getInput("speed")},
      {"command", [&] { return callback.readOutput("command"); },
       [&](const Variant& v) { callback.writeOutput("command", v); }, device->getOutput("command")},
      {"count", [&] { return callback.readStateVariable("count"); },
       [&](const Variant& v) { callback.writeStateVariable("count", v); }, device->getStateVar("count")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With a model value of 0, the callback's write makes the session 5 while the model still
    // reads 0. The engine then reads that 5 and writes 6, which the callback reads back, so both
    // sides share one value.
    const int before = c.model->read().toInt();
    EXPECT_EQ(before, c.read().toInt()) << "a session starts with the model value";
    c.write(Variant::fromInt(before + 5));
    EXPECT_EQ(before + 5, c.read().toInt());
    EXPECT_EQ(before, c.model->read().toInt());

    Variant value;
    // The result tells whether the variable was found; the value itself comes back through the
    // second argument.
    ASSERT_TRUE(session->read(c.model.get(), value));
    EXPECT_EQ(before + 5, value.toInt());
    EXPECT_TRUE(session->write(c.model.get(), Variant::fromInt(before + 6)));
    EXPECT_EQ(before + 6, c.read().toInt());
  }
}

TEST_F(DeviceExecutionSessionTest, TheEnginesReadAndWriteFindVariablesByName) {
  const auto otherType = makeType("Other", "", folder.path());
  // Added before the instance is made, so that the other device has one input whose name the
  // session's device lacks.
  otherType->addInputType(morlin::model::TypeRegistry::singleton().getType(util::XmlString("int16")),
                          "extra");
  const DeviceInstancePtr other = instance(otherType, "Other");
  ASSERT_TRUE(other->getInput("extra"));
  session->writeInput("speed", Variant::fromInt(12));

  // 99 differs from the session's 12, so it shows whether the call filled the value in or left it
  // untouched.
  Variant value = Variant::fromInt(99);
  EXPECT_TRUE(session->read(other->getInput("speed").get(), value)) << "another variable of the name";
  EXPECT_EQ(12, value.toInt());
  value = Variant::fromInt(99);
  EXPECT_FALSE(session->read(other->getInput("extra").get(), value));
  EXPECT_FALSE(session->read(nullptr, value));
  EXPECT_EQ(99, value.toInt()) << "left alone";
  EXPECT_FALSE(session->write(other->getInput("extra").get(), Variant::fromInt(1)));
  EXPECT_FALSE(session->write(nullptr, Variant::fromInt(1)));
  EXPECT_FALSE(session->getVariableSession(other->getInput("extra").get()));
}

// Some rows use a name that exists under another kind, such as the input "speed" asked for as an
// output, so they also check that the lookup doesn't cross kinds. No device variable is called
// "x".
TEST_F(DeviceExecutionSessionTest, ANameTheDeviceLacksIsWarnedAboutAndChangesNothing) {
  DeviceCallback& c = *session;
  struct Case {
    std::string warning;
    std::function<Variant()> call;
  };
  // Wraps the result of the property setters, so that they fit the same function type as the
  // reads. Calls without a result use the comma operator instead: the call runs first, then an
  // empty Variant is returned.
  const auto flag = [](bool b) { return Variant(b); };
  const Case cases[] = {
      {"Attempt to read from nonexistent input connector \"x\" of device \"Device\"!",
       [&] { return c.readInput("x"); }},
      {"Attempt to write to nonexistent input connector \"x\" of device \"Device\"!",
       [&] { return c.writeInput("x", Variant(1)), Variant(); }},
      {"Attempt to retrieve property \"debug\" of nonexistent input connector \"x\" of device \"Device\"!",
       [&] { return c.getInputProperty("x", "debug"); }},
      {"Attempt to set property \"debug\" of nonexistent input connector \"x\" of device \"Device\"!",
       [&] { return flag(c.setInputProperty("x", "debug", Variant(true))); }},
      {"Attempt to read from nonexistent output connector \"speed\" of device \"Device\"!",
       [&] { return c.readOutput("speed"); }},
      {"Attempt to write to nonexistent output connector \"speed\" of device \"Device\"!",
       [&] { return c.writeOutput("speed", Variant(1)), Variant(); }},
      {"Attempt to retrieve property \"debug\" of nonexistent output connector \"speed\" of device "
       "\"Device\"!",
       [&] { return c.getOutputProperty("speed", "debug"); }},
      {"Attempt to set property \"debug\" of nonexistent output connector \"speed\" of device \"Device\"!",
       [&] { return flag(c.setOutputProperty("speed", "debug", Variant(true))); }},
      {"Attempt to read from nonexistent state variable \"port\" of device \"Device\"!",
       [&] { return c.readStateVariable("port"); }},
      {"Attempt to write to nonexistent state variable \"port\" of device \"Device\"!",
       [&] { return c.writeStateVariable("port", Variant(1)), Variant(); }},
      {"Attempt to retrieve property \"debug\" of nonexistent state variable \"port\" of device \"Device\"!",
       [&] { return c.getStateVariableProperty("port", "debug"); }},
      {"Attempt to set property \"debug\" of nonexistent state variable \"port\" of device \"Device\"!",
       [&] { return flag(c.setStateVariableProperty("port", "debug", Variant(true))); }},
  };
  // Taken before the failing calls and compared after them, because "speed" and "count" exist and
  // could have been changed by mistake.
  const int speed = c.readInput("speed").toInt();
  const int command = c.readOutput("command").toInt();
  const int count = c.readStateVariable("count").toInt();
  for (const Case& each : cases) {
    SCOPED_TRACE(each.warning);
    // A new capture for each row, so that exactly one message, of warning level, can be demanded
    // from each call.
    modeltest::LogCapture log;
    const Variant answer = each.call();
    EXPECT_EQ(std::vector<std::string>{each.warning}, log.texts());
    ASSERT_EQ(1u, log.messages().size());
    EXPECT_EQ(tessil::Log::VerbosityWarning, log.messages()[0].first);
    // Reads must answer something empty or false, and setters false. The emptiness test comes
    // first, so an empty answer is not converted.
    EXPECT_TRUE(answer.isEmpty() || !answer.toBool());
  }
  EXPECT_EQ(speed, c.readInput("speed").toInt());
  EXPECT_EQ(command, c.readOutput("command").toInt());
  EXPECT_EQ(count, c.readStateVariable("count").toInt());
}

// A property set through the callback is seen on the model variable too, unlike a value written
// there. An unknown property is refused with false.
TEST_F(DeviceExecutionSessionTest, PropertiesGoThroughTheSessionsToTheModelVariables) {
  DeviceCallback& c = *session;
  EXPECT_TRUE(c.setInputProperty("speed", "debug", Variant(true)));
  EXPECT_TRUE(c.getInputProperty("speed", "debug").toBool());
  EXPECT_TRUE(device->getInput("speed")->getProperty("debug").toBool());
  EXPECT_FALSE(c.setOutputProperty("command", "no-such-property", Variant(true)));
  EXPECT_EQ("int16", c.getStateVariableProperty("count", "type").toString());
}

// Configuration is the model's during a run as well: observers of the variable see a write at once.
TEST_F(DeviceExecutionSessionTest, ConfigurationCallsReachTheModelAtOnce) {
  DeviceCallback& c = *session;
  modeltest::RecordingObserver observer;
  // Registered for value changes before the write, so the single record counted below stands for a
  // single notification, sent without any poll.
  device->getConfigVar("port")->registerObserver(morlin::observer::VALUE_CHANGED, &observer);
  c.writeConfigVariable("port", Variant::fromInt(9));
  EXPECT_EQ(9, device->getConfigVar("port")->read().toInt());
  EXPECT_EQ(9, c.readConfigVariable("port").toInt());
  EXPECT_EQ(1u, observer.records().size());
  EXPECT_TRUE(c.setConfigVariableProperty("port", "debug", Variant(true)));
  EXPECT_TRUE(c.getConfigVariableProperty("port", "debug").toBool());
  modeltest::LogCapture log;
  c.readConfigVariable("nothing");
  EXPECT_TRUE(log.contains("Attempt to read from nonexistent configuration variable \"nothing\""));
}

// The rows build on one another, because registered depths stay in the session from row to row;
// they can't be reordered or run alone.
TEST_F(DeviceExecutionSessionTest, APollDeliversUpToTheRegisteredDepthOfNewestValues) {
  DeviceCallback& c = *session;
  // The recorder listens to the model variable, not to the session, so it sees what a poll hands
  // over to the model's observers.
  simtest::HistoryRecorder speed(*device->getInput("speed"));
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::vector<int> delivered;
  };
  // Each row writes 1 to 5 and then polls. Without a depth only the newest value, 5, arrives.
  // Depth 3 gives 3, 4, 5, and adding a depth of 2 changes nothing because the larger one counts.
  // Taking the 3 away leaves 2 and gives 4, 5; taking the 2 away gives 5 again.
  const Case cases[] = {
      {"no depth registered", [] {}, {5}},
      {"a depth of 3", [&] { c.registerInputBufferSize("speed", 3); }, {3, 4, 5}},
      {"the larger of two depths", [&] { c.registerInputBufferSize("speed", 2); }, {3, 4, 5}},
      {"the depth left over", [&] { c.deregisterInputBufferSize("speed", 3); }, {4, 5}},
      {"none left", [&] { c.deregisterInputBufferSize("speed", 2); }, {5}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    each.setUp();
    for (int i = 1; i <= 5; ++i) {
      c.writeInput("speed", Variant::fromInt(i));
    }
    // Emptied just before the poll, so that values recorded in earlier rows don't count.
    speed.clear();
    session->pollHistory();
    EXPECT_EQ(each.delivered, ints(speed.values()));
  }
  // Nothing written since the last poll: nothing announced.
  speed.clear();
  // The last row's poll has already delivered its value, so a second poll without new writes must
  // not repeat it.
  session->pollHistory();
  EXPECT_TRUE(speed.histories().empty());
}

// Each variable gets its own value, 1 to 4, so a value delivered to the wrong recorder would be
// noticed.
TEST_F(DeviceExecutionSessionTest, APollCoversInputsOutputsAndStateVariablesButNotConfiguration) {
  DeviceCallback& c = *session;
  simtest::HistoryRecorder speed(*device->getInput("speed"));
  simtest::HistoryRecorder command(*device->getOutput("command"));
  simtest::HistoryRecorder count(*device->getStateVar("count"));
  simtest::HistoryRecorder port(*device->getConfigVar("port"));
  c.writeInput("speed", Variant::fromInt(1));
  c.writeOutput("command", Variant::fromInt(2));
  c.writeStateVariable("count", Variant::fromInt(3));
  // Written through the engine's call like any other variable, yet the poll must leave its
  // recorder empty.
  session->write(device->getConfigVar("port").get(), Variant::fromInt(4));
  session->pollHistory();
  EXPECT_EQ(std::vector<int>{1}, ints(speed.values()));
  EXPECT_EQ(std::vector<int>{2}, ints(command.values()));
  EXPECT_EQ(std::vector<int>{3}, ints(count.values()));
  EXPECT_TRUE(port.histories().empty());
}

// Registering a depth for an unknown name is silent, whereas reading or writing an unknown name
// logs a warning.
TEST_F(DeviceExecutionSessionTest, ASessionWithoutPluginAnswersTheRestQuietly) {
  DeviceCallback& c = *session;
  modeltest::RecordingObserver observer;
  // Observer and log capture are both in place before the calls, so that the two emptiness checks
  // below cover all of them.
  device->registerObserver(&observer);
  modeltest::LogCapture log;
  c.registerInputBufferSize("nothing", 4);
  c.deregisterOutputBufferSize("nothing", 4);
  c.registerStateVariableBufferSize("nothing", 4);
  c.registerConfigVariableBufferSize("nothing", 4);
  c.registerConfigVariableBufferSize("port", 4);
  // The depth is kept for a configuration variable as well, although polls don't announce its
  // values.
  EXPECT_EQ(4u, session->getConfigVariableSession("port")->historyLength());
  EXPECT_TRUE(c.connect());
  EXPECT_TRUE(c.disconnect());
  c.connected();
  c.disconnected();
  c.postMessage(plugin::plugin::DataRole(7), Variant(1));
  c.beginTransaction(QString("edit"));
  c.endTransaction();
  c.setValueChangedAsync();
  // With no plug-in behind the session, the four run calls must pass without an exception, a log
  // message or a notification.
  session->start();
  session->read();
  session->write();
  session->stop();
  EXPECT_TRUE(log.messages().empty());
  EXPECT_TRUE(observer.records().empty());
  EXPECT_EQ(nullptr, c.getParent());
  EXPECT_EQ(folder.path().string(), c.basePath());
  // Variant and variable queries are the device instance's.
  EXPECT_FALSE(c.hasInput("speed")) << "declared inputs are not dynamic ones";
  EXPECT_EQ(-1, c.getActorVariantGlobalUseCount("nothing"));
  // Starts at -1, so that the 0 expected below can only have been written by getInputs.
  int count = -1;
  char** names = nullptr;
  c.getInputs(&names, &count);
  EXPECT_EQ(0, count);
}

} // namespace
