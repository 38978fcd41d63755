// The device GUI bridge: model changes reach an attached widget at once, a run switches the widget
// to the device's session and hands it one bundle per poll, a bridge made during a run joins it,
// the end of a run shows empty inputs and outputs and the stored state, and the bridge follows the
// dynamic inputs the editor adds later.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DevicePluginFixture.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sim/SimulationThread.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "plugin/gui/DeviceInterface.h"
// Last: its namespace morlin::device::plugin would hide the contract's for headers after it.
#include "morlin/device/plugin/DeviceDelegateImpl.h"

namespace {

using morlin::device::model::DeviceInstance;
using morlin::device::model::DeviceInstancePtr;
using morlin::device::plugin::DeviceDelegateImpl;
using morlin::sim::session::ExecutionSessionPtr;
using tyk::core::variant::Variant;

/// Waits for the condition, polling it; false when it does not hold within 5 s.
bool waitFor(const std::function<bool()>& condition) {
  // The steady clock keeps the limit independent of changes to the system time. The condition is
  // tried before the deadline is checked and may run many times, so it has to bear repetition.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

/// A device widget's host part that records, per update, the values of the histories it finds
/// under the names it knows, as integers ("-" for an empty value).
class RecordingWidget : public plugin::gui::DeviceInterface {
public:
  // Keys join the kind and the name, as in "in:level". A missing key means the bundle had no such
  // history, which differs from a history holding an empty value ("-").
  typedef std::map<std::string, std::vector<std::string>> Snapshot;

  explicit RecordingWidget(plugin::gui::DeviceDelegate& delegate) : DeviceInterface(delegate) {}

  void update(const plugin::gui::DeviceHistoryBundle& bundle) override {
    Snapshot snapshot;
    take(snapshot, "in:level", bundle.getInputHistory("level"));
    take(snapshot, "in:speed", bundle.getInputHistory("speed"));
    take(snapshot, "out:command", bundle.getOutputHistory("command"));
    take(snapshot, "state:count", bundle.getStateVariableHistory("count"));
    take(snapshot, "config:port", bundle.getConfigVariableHistory("port"));
    if (bundle.getConfigVariableProperty("port")) {
      snapshot["config:port properties"].push_back("yes");
    }
    // The snapshot is built from the bundle beforehand, so the lock covers just the append. It
    // lets a test read the updates while a run may be delivering more.
    std::lock_guard<std::mutex> lock(_mutex);
    _updates.push_back(snapshot);
  }

  // Returns a copy made under the lock, so a caller can walk it while further updates arrive.
  std::vector<Snapshot> updates() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _updates;
  }
  std::size_t count() const { return updates().size(); }

private:
  // A null history leaves no key, while an existing history without values leaves a key with an
  // empty list, because the entry is created after the null check.
  static void take(Snapshot& snapshot, const std::string& key, plugin::gui::VariableHistoryBuffer* history) {
    if (!history) {
      return;
    }
    std::vector<std::string>& values = snapshot[key];
    for (const Variant& value : *history) {
      values.push_back(value.isEmpty() ? "-" : std::to_string(value.toInt()));
    }
  }

  mutable std::mutex _mutex;
  std::vector<Snapshot> _updates;
};

class DeviceDelegateImplTest : public devicetest::DevicePluginFixture {
protected:
  void SetUp() override {
    DevicePluginFixture::SetUp();
    diagram = morlin::sdf::Model::create(project.get(), util::XmlString("P"));
    project->addSDFModel(diagram);
  }
  // A test that stops at a failed ASSERT leaves its run going, so the run is ended here before the
  // device and diagram it uses are released.
  void TearDown() override {
    if (thread) {
      endRun();
    }
    device.reset();
    diagram.reset();
    DevicePluginFixture::TearDown();
  }

  /// A connected device of the type with a dynamic input "level" (int16), added to the project.
  DeviceInstancePtr add(const std::string& typeId) {
    device = instance(testType(typeId), "Device");
    project->addDeviceInstance(device);
    // Added before the tests make their bridge, so the bridge follows "level" without a call to
    // followVariables().
    EXPECT_TRUE(device->addDynamicVariable("level", util::XmlString("int16"), DeviceInstance::INPUT));
    return device;
  }

  // Starts a run and returns the root session from the first announcement, or null when none comes
  // within the waiting time, so callers assert the result. Nothing here clears `announced`, so the
  // helper suits one run per test.
  ExecutionSessionPtr startRun() {
    thread.reset(new morlin::sim::SimulationThread(project, diagram, util::XTime(0.0005)));
    // Registered before start(), so that the announcement of the new session cannot be missed.
    thread->getExecution()->registerObserver(morlin::observer::EXECUTION_SESSION_CHANGED, &announced);
    thread->getExecution()->sync();
    thread->getExecution()->start();
    ExecutionSessionPtr root;
    EXPECT_TRUE(waitFor([&] {
      const auto records = announced.records();
      if (records.empty()) {
        return false;
      }
      root = records.front().payload.get<ExecutionSessionPtr>();
      return true;
    }));
    return root;
  }

  // Ends the run and takes the observer off while the execution still exists. The reset leaves
  // `thread` null, which tells TearDown() that nothing is left to end.
  void endRun() {
    thread->getExecution()->terminate();
    thread->getExecution()->sync();
    thread->getExecution()->deregisterObserverAllRoles(&announced);
    thread.reset();
  }

  morlin::sdf::ModelPtr diagram;
  DeviceInstancePtr device;
  std::unique_ptr<morlin::sim::SimulationThread> thread;
  // Members are destroyed in reverse order, so this observer goes before `thread`; endRun() must
  // have deregistered it by then.
  modeltest::RecordingObserver announced;
};

TEST_F(DeviceDelegateImplTest, ModelChangesReachAnAttachedWidgetOnlyTheLaterOfTwo) {
  add("Test Recorder");
  DeviceDelegateImpl bridge(device);
  EXPECT_EQ(device.get(), bridge.getSimCallback()) << "outside a run the widget talks to the instance";

  device->writeConfigVariable("port", Variant::fromInt(1));
  EXPECT_TRUE(bridge.bundle().empty()) << "no widget attached: nothing is filed";

  RecordingWidget widget(bridge);
  // Both writes fall between two flushes, so the single update shows "3" and the 2 is replaced.
  device->writeConfigVariable("port", Variant::fromInt(2));
  device->writeConfigVariable("port", Variant::fromInt(3));
  bridge.flush();
  ASSERT_EQ(1u, widget.count());
  const auto update = widget.updates().front();
  EXPECT_EQ(std::vector<std::string>({"3"}), update.at("config:port"));
  EXPECT_EQ(1u, update.count("config:port properties")) << "the variable's properties come along";

  // The first flush emptied the bundle, so a second one has nothing to hand on and the count stays
  // at 1.
  bridge.flush();
  EXPECT_EQ(1u, widget.count()) << "an empty bundle is not handed on";
}

/// A widget that keeps a copy of every bundle it was handed (and with it, a share of each history).
class KeepingWidget : public plugin::gui::DeviceInterface {
public:
  explicit KeepingWidget(plugin::gui::DeviceDelegate& delegate) : DeviceInterface(delegate) {}
  // Keeps no lock, unlike the recording widget: its test has no run and calls flush() from the
  // test's own thread.
  void update(const plugin::gui::DeviceHistoryBundle& bundle) override { kept.push_back(bundle); }
  /// The newest value of "port" in the bundle of the given update, "" when it has none.
  std::string port(std::size_t update) const {
    // An index beyond the updates received throws from at(); a missing or empty history gives an
    // empty string.
    const plugin::gui::VariableHistoryBuffer* history = kept.at(update).getConfigVariableHistory("port");
    return history && !history->empty() ? std::to_string(history->last().toInt()) : std::string();
  }
  std::vector<plugin::gui::DeviceHistoryBundle> kept;
};

TEST_F(DeviceDelegateImplTest, AHistoryHandedOnIsNeverFilledAgainWhileSomeoneHoldsIt) {
  add("Test Recorder");
  DeviceDelegateImpl bridge(device);
  KeepingWidget keeping(bridge);
  RecordingWidget recording(bridge);
  // One value a tick over several ticks: each update shows its own value, and what the keeping
  // widget holds from earlier updates stays as it was handed on.
  for (int value = 1; value <= 3; ++value) {
    device->writeConfigVariable("port", Variant::fromInt(value));
    bridge.flush();
  }
  ASSERT_EQ(3u, keeping.kept.size());
  // If the bridge refilled a history still held here, the first bundle would no longer read "1"
  // after the values 2 and 3 were written.
  EXPECT_EQ("1", keeping.port(0));
  EXPECT_EQ("2", keeping.port(1));
  EXPECT_EQ("3", keeping.port(2));
  ASSERT_EQ(3u, recording.count());
  EXPECT_EQ(std::vector<std::string>({"3"}), recording.updates().back().at("config:port"));

  // Once no widget holds the earlier bundles, writes go on reaching the widgets, one value each.
  keeping.kept.clear();
  // The kept list was just cleared, so its indexes start again: 4 lands at 0, 50 at 1 and 6 at 2.
  for (int value = 4; value <= 6; ++value) {
    device->writeConfigVariable("port", Variant::fromInt(value));
    if (value == 5) {
      // Two writes before a flush: the bundle takes the later only.
      device->writeConfigVariable("port", Variant::fromInt(50));
    }
    bridge.flush();
    EXPECT_EQ(std::vector<std::string>({std::to_string(value == 5 ? 50 : value)}),
              recording.updates().back().at("config:port"));
  }
  EXPECT_EQ("4", keeping.port(0));
  EXPECT_EQ("50", keeping.port(1));
  EXPECT_EQ("6", keeping.port(2));
}

TEST_F(DeviceDelegateImplTest, ARunHandsTheWidgetOneBundlePerPollWithTheValuesOldestFirst) {
  add("Test Threaded");
  DeviceDelegateImpl bridge(device);
  RecordingWidget widget(bridge);
  bridge.registerInput("level", 10);

  const ExecutionSessionPtr root = startRun();
  ASSERT_TRUE(root);
  // The session's announcement reaching the test does not mean the bridge has taken it up too, so
  // this waits for the bridge itself.
  ASSERT_TRUE(waitFor([&] { return bridge.executionSession() == root; }));
  const auto deviceSession = root->getDeviceExecutionSession(device);
  ASSERT_TRUE(deviceSession);
  EXPECT_EQ(deviceSession.get(), bridge.getSimCallback());

  // Hands on whatever the start of the run has collected, so that the count taken next is a clean
  // base for one update per poll.
  root->pollHistory();
  const std::size_t before = widget.count();
  for (int round = 0; round < 2; ++round) {
    // Round 0 writes 10, 11, 12 and round 1 writes 20, 21, 22. The second update must hold just
    // the latter three, so a poll may not repeat values handed on before.
    const int base = 10 * (round + 1);
    for (int i = 0; i < 3; ++i) {
      exec(device, "writeInput level", Variant::fromInt(base + i));
    }
    root->pollHistory();
    ASSERT_EQ(before + round + 1, widget.count()) << "one update per poll";
    const auto update = widget.updates().back();
    ASSERT_EQ(1u, update.count("in:level"));
    EXPECT_EQ(
        std::vector<std::string>({std::to_string(base), std::to_string(base + 1), std::to_string(base + 2)}),
        update.at("in:level"));
  }
}

TEST_F(DeviceDelegateImplTest, ABridgeMadeDuringARunJoinsItAtOnce) {
  add("Test Threaded");
  const ExecutionSessionPtr root = startRun();
  ASSERT_TRUE(root);
  // The device's session must exist before the bridge is made, since the test is about joining a
  // run already under way.
  ASSERT_TRUE(waitFor([&] { return root->getDeviceExecutionSession(device) != nullptr; }));

  DeviceDelegateImpl bridge(device);
  // Checked without waiting: the bridge must have the session by the time its constructor returns.
  EXPECT_EQ(root, bridge.executionSession()) << "the run answered the bridge's announcement";
  EXPECT_EQ(root->getDeviceExecutionSession(device).get(), bridge.getSimCallback());

  RecordingWidget widget(bridge);
  bridge.registerInput("level", 5);
  exec(device, "writeInput level", Variant::fromInt(42));
  // Polls inside the condition, as the written value may be collected a little later, and searches
  // all updates because the one holding 42 need not be the last.
  ASSERT_TRUE(waitFor([&] {
    root->pollHistory();
    for (const auto& update : widget.updates()) {
      const auto level = update.find("in:level");
      if (level != update.end() && !level->second.empty() && level->second.back() == "42") {
        return true;
      }
    }
    return false;
  }));
}

TEST_F(DeviceDelegateImplTest, AfterARunInputsAndOutputsAreEmptyAndStateShowsTheStoredValue) {
  add("Test Recorder");
  // Written before the bridge exists, so the 9 expected at the end comes from the stored state and
  // not from an earlier filed write.
  device->writeStateVariable("count", Variant::fromInt(9));
  DeviceDelegateImpl bridge(device);
  RecordingWidget widget(bridge);
  bridge.registerInput("level", 3);
  bridge.registerOutput("command", 3);
  bridge.registerStateVariable("count", 3);
  bridge.registerConfigVariable("port", 3);

  ASSERT_TRUE(startRun());
  ASSERT_TRUE(waitFor([&] { return bridge.executionSession() != nullptr; }));
  // Called by the test itself, because the checks concern the time after the run; TearDown() then
  // finds no thread.
  endRun();
  EXPECT_FALSE(bridge.executionSession());
  EXPECT_EQ(device.get(), bridge.getSimCallback()) << "back on the instance";

  // The run may already have caused updates, so the count is taken now and exactly one more is
  // expected from the flush.
  const std::size_t before = widget.count();
  bridge.flush();
  ASSERT_EQ(before + 1, widget.count());
  const auto update = widget.updates().back();
  // The dash is how the recording widget writes an empty value: the history is present and holds
  // one entry without content.
  EXPECT_EQ(std::vector<std::string>({"-"}), update.at("in:level"));
  EXPECT_EQ(std::vector<std::string>({"-"}), update.at("out:command"));
  EXPECT_EQ(std::vector<std::string>({"9"}), update.at("state:count"));
  EXPECT_EQ(0u, update.count("config:port")) << "configuration variables get nothing new";
}

TEST_F(DeviceDelegateImplTest, APollWithNothingCollectedCallsNoUpdate) {
  add("Test Recorder");
  DeviceDelegateImpl bridge(device);
  RecordingWidget widget(bridge);
  const ExecutionSessionPtr root = startRun();
  ASSERT_TRUE(root);
  ASSERT_TRUE(waitFor([&] { return bridge.executionSession() != nullptr; }));
  // Drops anything filed while the bridge joined the run, so the flush meets an empty bundle. The
  // expected 0 counts from the widget's creation, so joining must not have called update() either.
  bridge.bundle().clear();
  bridge.flush();
  EXPECT_EQ(0u, widget.count());
}

// Each value carries the variable's properties as they are when it is filed: a property changed
// between two values shows in the second, for every kind of variable.
TEST_F(DeviceDelegateImplTest, AValueAfterAPropertyChangeCarriesTheChangedProperties) {
  add("Test Recorder");
  DeviceDelegateImpl bridge(device);
  RecordingWidget widget(bridge);
  const std::string debug = morlin::model::Variable::debugProperty;
  // The bundle has a separate property getter for each kind of variable, so every case brings its
  // own lookup and the loop body stays the same.
  struct Kind {
    const char* name;
    morlin::model::VariablePtr variable;
    std::function<plugin::gui::PropertyBuffer*(const char*)> properties;
  };
  // A reference to the bridge's live bundle, not a copy. Each lookup therefore has to come after a
  // write and before the flush that empties the bundle.
  const plugin::gui::DeviceHistoryBundle& bundle = bridge.bundle();
  const std::vector<Kind> kinds{
      {"level", device->getInput("level"), [&](const char* n) { return bundle.getInputProperty(n); }},
      {"command", device->getOutput("command"), [&](const char* n) { return bundle.getOutputProperty(n); }},
      {"count", device->getStateVar("count"),
       [&](const char* n) { return bundle.getStateVariableProperty(n); }},
      {"port", device->getConfigVar("port"),
       [&](const char* n) { return bundle.getConfigVariableProperty(n); }}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    ASSERT_TRUE(kind.variable);
    kind.variable->write(Variant::fromInt(1));
    ASSERT_TRUE(kind.properties(kind.name));
    EXPECT_TRUE(kind.properties(kind.name)->getProperty(debug.c_str()).toBool());
    bridge.flush();

    // The flush after the change clears anything the change itself filed, so what is checked next
    // was filed with the value 2.
    ASSERT_TRUE(kind.variable->setProperty(debug, Variant(false)));
    bridge.flush();
    kind.variable->write(Variant::fromInt(2));
    ASSERT_TRUE(kind.properties(kind.name));
    EXPECT_FALSE(kind.properties(kind.name)->getProperty(debug.c_str()).toBool());
    bridge.flush();

    // Takes the mode the variable does not have, so the change is real whichever mode a kind
    // starts with: READ_ONLY becomes READ_WRITE, and anything else becomes READ_ONLY.
    const auto other = kind.variable->accessMode() == morlin::model::VariableType::READ_ONLY
                           ? morlin::model::VariableType::READ_WRITE
                           : morlin::model::VariableType::READ_ONLY;
    kind.variable->setAccessMode(other);
    bridge.flush();
    kind.variable->write(Variant::fromInt(3));
    ASSERT_TRUE(kind.properties(kind.name));
    // The access mode is carried as a property value, so it is compared as an integer.
    EXPECT_EQ(
        static_cast<int>(other),
        kind.properties(kind.name)->getProperty(morlin::model::Variable::accessModeProperty.c_str()).toInt());
    bridge.flush();
  }
}

TEST_F(DeviceDelegateImplTest, FollowsDynamicInputsAddedAndRemovedAfterItWasMade) {
  add("Test Recorder");
  DeviceDelegateImpl bridge(device);
  RecordingWidget widget(bridge);
  const auto channel = device->addDynamicVariable("channel", util::XmlString("int16"), DeviceInstance::INPUT);
  ASSERT_TRUE(channel);

  channel->write(Variant::fromInt(4));
  EXPECT_TRUE(bridge.bundle().empty()) << "not followed until the editor asks";

  // Brings the bridge in line with the device's present variables; from here on a write to
  // "channel" is filed.
  bridge.followVariables();
  channel->write(Variant::fromInt(5));
  EXPECT_TRUE(bridge.bundle().getInputHistory("channel"));

  // Removes the filed 5, so that the final check for an empty bundle speaks about the write of 6
  // alone.
  bridge.bundle().clear();
  device->removeDynamicVariable("channel", DeviceInstance::INPUT);
  // Following is updated on request for removals too. The test still holds `channel`, so it can
  // write to the removed variable and show that the bridge no longer listens.
  bridge.followVariables();
  channel->write(Variant::fromInt(6));
  EXPECT_TRUE(bridge.bundle().empty()) << "a removed input is left";
}

} // namespace
