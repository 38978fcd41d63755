// One diagram step: which units fire and how often, what their inputs take, which outputs are
// passed on, the global-variable units the engine serves, and the wait for the end of the slice.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DiagramRunFixture.h"
#include "YieldCounter.h"
#include "morlin/device/sim/session/DeviceExecutionSession.h"
#include "morlin/sdf/gen/NoSDFVisitor.h"
#include "morlin/sdf/sim/SimulationStartGenerator.h"
#include "morlin/sdf/sim/SimulationStepGenerator.h"
#include "morlin/sim/StepClock.h"
#include "plugin/simulation/PluginException.h"

namespace {

using morlin::sdf::ActorPtr;
using tyk::core::variant::Variant;

class SimulationStepGeneratorTest : public simtest::DiagramRunFixture {
protected:
  struct SpeedUnits {
    ActorPtr sink;
    ActorPtr writer;
    morlin::sim::session::VariableSessionPtr global;
  };

  // The global variable "speed", its reader into a counting sink and its writer, ready to step.
  SpeedUnits addSpeedUnits() {
    addUnitType("TYK GmbH Global Variable Writer Float",
                {{"new_value:int16", "write_enable:bool"}, {}, {}, {}});
    project->addGlobalVariable("speed", int16);
    const ActorPtr reader = addUnit("TYK GmbH Global Variable Reader", "speed");
    SpeedUnits units;
    units.sink = unitOf("Test Counting", "Sink");
    units.writer = addUnit("TYK GmbH Global Variable Writer Float", "speed");
    connect(reader, "value", units.sink, "in");
    begin();
    units.global = projectSession->getGlobalVariableSession(project->globalVariableByName("speed"));
    startPass();
    return units;
  }
};

/// A device session that notes each read and write of the device with what `state` says then.
class RecordingDeviceSession : public morlin::device::sim::session::DeviceExecutionSession {
public:
  RecordingDeviceSession(morlin::device::model::DeviceInstance* device, std::vector<std::string>& log,
                         std::function<std::string()> state)
      : DeviceExecutionSession(device), _log(log), _state(std::move(state)) {}
  void read() override { _log.push_back("read " + _state()); }
  void write() override { _log.push_back("write " + _state()); }

private:
  std::vector<std::string>& _log;
  std::function<std::string()> _state;
};

/// The root of a run whose devices have recording sessions.
class RecordingRoot : public morlin::sim::session::ExecutionSession {
public:
  static boost::shared_ptr<RecordingRoot> create(const morlin::model::ProjectPtr& project,
                                                 std::vector<std::string>& log,
                                                 const std::function<std::string()>& state) {
    boost::shared_ptr<RecordingRoot> root(new RecordingRoot(project, log, state));
    root->attach();
    return root;
  }
  ~RecordingRoot() override { detachFromProject(); }
  DeviceExecutionSessionPtr addDeviceExecutionSession(const DeviceInstancePtr& device) override {
    return enterDeviceExecutionSession(
        device, DeviceExecutionSessionPtr(new RecordingDeviceSession(device.get(), _log, _state)));
  }
  SDFSessionPtr addSDFSession(const SDFModelPtr& diagram) override { return getSDFSession(diagram); }

private:
  RecordingRoot(const morlin::model::ProjectPtr& project, std::vector<std::string>& log,
                std::function<std::string()> state)
      : ExecutionSession(project), _log(log), _state(std::move(state)) {}

  std::vector<std::string>& _log;
  std::function<std::string()> _state;
};

TEST_F(SimulationStepGeneratorTest, AValueTravelsAChainInScheduleOrderWithinOneStep) {
  const ActorPtr a = unitOf("Test Counting", "A");
  const ActorPtr b = unitOf("Test Counting", "B");
  const ActorPtr c = unitOf("Test Counting", "C");
  connect(b, "out", c, "in");
  connect(a, "out", b, "in");
  begin();
  startPass();
  step();
  for (const ActorPtr& unit : {a, b, c}) {
    EXPECT_EQ(1, counted(unit, "steps")) << "every unit fires in the first step";
  }
  writeInput(a, 5);
  step();
  EXPECT_EQ(5, output(c));
  EXPECT_EQ(2, counted(c, "steps"));
  step();
  for (const ActorPtr& unit : {a, b, c}) {
    EXPECT_EQ(2, counted(unit, "steps")) << "nothing changed, nothing fires";
  }
}

TEST_F(SimulationStepGeneratorTest, MultiRateUnitsFireAsOftenAsTheirRepetitionsSay) {
  // Produces 2, consumes 3: the balance equations give repetitions 3 and 2.
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  const ActorPtr b = unitOf("Test Every Cycle", "B");
  connect(a, "out", b, "in", 2, 3);
  begin();
  startPass();
  step();
  EXPECT_EQ(3, counted(a, "steps"));
  EXPECT_EQ(2, counted(b, "steps"));
  step();
  EXPECT_EQ(6, counted(a, "steps"));
  EXPECT_EQ(4, counted(b, "steps"));
}

TEST_F(SimulationStepGeneratorTest, DelayTokensMakeTheConsumersFirstFiringsKeepTheirInput) {
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  const ActorPtr b = unitOf("Test Every Cycle", "B");
  connect(a, "out", b, "in", 1, 1, 2);
  begin();
  const int before = b->getInConnector("in")->read().toInt();
  ASSERT_NE(before, 5);
  startPass();
  writeInput(a, 5);
  step();
  EXPECT_EQ(before, output(b)) << "first firing: a token consumed";
  step();
  EXPECT_EQ(before, output(b)) << "second firing: the last token";
  step();
  EXPECT_EQ(5, output(b));
}

TEST_F(SimulationStepGeneratorTest, AnOutputEqualByValueIsNotPassedOnUnlessTheStepWasRequested) {
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  const ActorPtr b = unitOf("Test Counting", "B");
  connect(a, "out", b, "in");
  begin();
  startPass();
  writeInput(a, 4);
  step();
  step();
  ASSERT_EQ(4, output(b));
  const int firings = counted(b, "steps");
  // The same number in a new value each step: the buffer keeps the old one.
  sessionOf(a).writeInput("in", Variant::fromInt(4));
  step();
  sessionOf(a).writeInput("in", Variant::fromInt(4));
  step();
  EXPECT_EQ(firings, counted(b, "steps"));
  sessionOf(a).writeInput("in", Variant::fromInt(4));
  sessionOf(a).requestStep();
  step();
  step();
  EXPECT_EQ(firings + 1, counted(b, "steps")) << "a requested step pushes its outputs anyway";
}

TEST_F(SimulationStepGeneratorTest, EachOutputPassesItsOwnValueOnToEveryConnectionOfIt) {
  describe("two outputs", unitType("Test Elsewhere", "sim_test_units", "in", "out spare"), true);
  const ActorPtr p = unitOf("Test Elsewhere", "P");
  const ActorPtr b = unitOf("Test Counting", "B");
  const ActorPtr c = unitOf("Test Counting", "C");
  const ActorPtr d = unitOf("Test Counting", "D");
  connect(p, "out", b, "in");
  connect(p, "out", c, "in");
  connect(p, "spare", d, "in");
  begin();
  startPass();
  step();
  writeInput(p, 7);
  session->write(p->getOutConnector("spare"), Variant::fromInt(9));
  step();
  EXPECT_EQ(7, output(b));
  EXPECT_EQ(7, output(c)) << "both connections of one output";
  EXPECT_EQ(9, output(d)) << "the other output's own value";
}

// A unit's connections made and removed during the run: the firing walks them as they are now,
// from one input and one output connection to several of each, back to one of each (the last of
// the kind each time), and to several again.
TEST_F(SimulationStepGeneratorTest, ConnectionsMadeAndRemovedDuringTheRunCarryTheirValuesAsTheyAreNow) {
  describe("many links", unitType("Test Elsewhere", "sim_test_units", "in extra", "out spare"), true);
  const ActorPtr head = unitOf("Test Counting", "H");
  const ActorPtr source = unitOf("Test Counting", "S");
  const ActorPtr p = unitOf("Test Elsewhere", "P");
  const ActorPtr b = unitOf("Test Counting", "B");
  const ActorPtr c = unitOf("Test Counting", "C");
  const ActorPtr d = unitOf("Test Counting", "D");
  const auto spare = [&](int value) { session->write(p->getOutConnector("spare"), Variant::fromInt(value)); };
  const auto extra = [&] { return sessionOf(p).readInput("extra").toInt(); };
  const morlin::sdf::SDFedgeId fromHead = connect(head, "out", p, "in");
  const morlin::sdf::SDFedgeId toB = connect(p, "out", b, "in");
  begin();
  startPass();
  step();
  writeInput(head, 1);
  step();
  ASSERT_EQ(1, output(b));

  // Two inputs; the output "out" to two units and "spare" to a third.
  connect(source, "out", p, "extra");
  const morlin::sdf::SDFedgeId toC = connect(p, "out", c, "in");
  connect(p, "spare", d, "in");
  writeInput(source, 5);
  writeInput(head, 2);
  spare(9);
  step();
  EXPECT_EQ(5, extra()) << "the input connected during the run";
  EXPECT_EQ(2, output(b));
  EXPECT_EQ(2, output(c)) << "the output's second connection";
  EXPECT_EQ(9, output(d)) << "the other output's connection";

  // One of each, the last of its kind: "extra" and "spare".
  graph().removeEdge(fromHead);
  graph().removeEdge(toB);
  graph().removeEdge(toC);
  writeInput(source, 6);
  writeInput(head, 3);
  spare(10);
  step();
  EXPECT_EQ(6, extra());
  EXPECT_EQ(10, output(d)) << "the connection that stayed";
  for (const ActorPtr& cut : {b, c}) {
    EXPECT_EQ(cut->getInConnector("in")->read().toInt(), output(cut))
        << "an input cut off takes its model value, nothing of P's";
  }

  // Several again.
  connect(head, "out", p, "in");
  connect(p, "out", b, "in");
  writeInput(source, 7);
  writeInput(head, 4);
  spare(11);
  step();
  EXPECT_EQ(7, extra());
  EXPECT_EQ(4, output(b));
  EXPECT_EQ(11, output(d));
}

TEST_F(SimulationStepGeneratorTest, GlobalVariableUnitsAreServedByTheEngine) {
  const SpeedUnits units = addSpeedUnits();
  const ActorPtr sink = units.sink;
  const ActorPtr writer = units.writer;
  const auto global = units.global;
  sessionOf(writer).writeInput("new_value", Variant::fromInt(3));
  sessionOf(writer).writeInput("write_enable", Variant::fromBool(false));
  global->write(Variant::fromInt(9));
  step();
  EXPECT_EQ(9, global->read().toInt()) << "a disabled writer leaves the variable alone";
  EXPECT_EQ(9, output(sink)) << "the reader follows the variable";
  global->write(Variant::fromInt(11));
  step();
  EXPECT_EQ(11, output(sink)) << "the reader follows the variable";

  sessionOf(writer).writeInput("write_enable", Variant::fromBool(true));
  step();
  EXPECT_EQ(3, global->read().toInt());
  step();
  EXPECT_EQ(3, output(sink));
}

TEST_F(SimulationStepGeneratorTest, AWriterWhoseNewValueHoldsNoValueLeavesTheVariableAndSaysSoOnce) {
  modeltest::LogCapture log;
  const SpeedUnits units = addSpeedUnits();
  const ActorPtr sink = units.sink;
  const ActorPtr writer = units.writer;
  const auto global = units.global;
  // What an input of an empty text holds.
  sessionOf(writer).writeInput("new_value", Variant());
  sessionOf(writer).writeInput("write_enable", Variant::fromBool(true));
  global->write(Variant::fromInt(5));
  steps(3);
  EXPECT_FALSE(global->read().isEmpty()) << "the variable never becomes valueless";
  EXPECT_EQ(5, global->read().toInt());
  EXPECT_EQ(5, output(sink)) << "its readers still deliver it";
  std::size_t warnings = 0;
  for (const std::string& text : log.texts()) {
    warnings += text.find("holds no value") != std::string::npos;
  }
  EXPECT_EQ(1u, warnings);
  EXPECT_TRUE(
      log.contains("Global variable writer \"speed\": \"new_value\" holds no value, so nothing is written"));

  sessionOf(writer).writeInput("new_value", Variant::fromInt(3));
  step();
  EXPECT_EQ(3, global->read().toInt()) << "a value that arrives is written";
}

TEST_F(SimulationStepGeneratorTest, AGlobalVariableUnitTheEngineCannotServeIsSkippedWithOneWarning) {
  modeltest::LogCapture log;
  const ActorPtr reader = addUnit("TYK GmbH Global Variable Reader", "nowhere");
  const ActorPtr writer = addUnit("TYK GmbH Global Variable Writer", "speed");
  project->addGlobalVariable("speed", int16);
  begin();
  startPass();
  steps(3);
  std::size_t warnings = 0;
  for (const std::string& text : log.texts()) {
    warnings += text.find("Skipping actor") != std::string::npos;
  }
  EXPECT_EQ(2u, warnings);
  EXPECT_TRUE(log.contains("Skipping actor \"nowhere\": there is no global variable \"nowhere\"!"));
  EXPECT_TRUE(log.contains("Skipping actor \"speed\""));
}

// The engine binds a reader to the variable of its name once; a variable removed, added again,
// renamed or a reader renamed during the run is bound again at the next firing.
TEST_F(SimulationStepGeneratorTest, AReaderFollowsItsVariableThroughRenamesAndRemovalsDuringTheRun) {
  modeltest::LogCapture log;
  project->addGlobalVariable("speed", int16);
  const ActorPtr reader = addUnit("TYK GmbH Global Variable Reader", "speed");
  const ActorPtr sink = unitOf("Test Counting", "Sink");
  connect(reader, "value", sink, "in");
  begin();
  startPass();
  const auto globalOf = [&](const std::string& name) {
    return projectSession->getGlobalVariableSession(project->globalVariableByName(name));
  };
  globalOf("speed")->write(Variant::fromInt(5));
  step();
  step();
  EXPECT_EQ(5, output(sink));

  project->globalVariableByName("speed")->setVarName("velocity");
  globalOf("velocity")->write(Variant::fromInt(6));
  steps(2);
  EXPECT_EQ(5, output(sink)) << "no variable bears the reader's name any more";
  EXPECT_TRUE(log.contains("Skipping actor \"speed\": there is no global variable \"speed\"!"));

  reader->setName(util::XmlString("velocity"));
  steps(2);
  EXPECT_EQ(6, output(sink)) << "the renamed reader reads the variable of its new name";

  ASSERT_TRUE(project->removeGlobalVariable("velocity"));
  steps(2);
  EXPECT_EQ(6, output(sink)) << "the removed variable is let go";
  ASSERT_TRUE(project->addGlobalVariable("velocity", int16));
  ASSERT_TRUE(globalOf("velocity"));
  globalOf("velocity")->write(Variant::fromInt(8));
  steps(2);
  EXPECT_EQ(8, output(sink)) << "a variable added again under the name is read";
}

// A writer in one diagram and a reader in another meet in the run's one session of the variable;
// a writer whose variable goes stops writing, and writes again once a variable of its name is back.
TEST_F(SimulationStepGeneratorTest, AReaderFollowsAVariableThatAnotherDiagramWrites) {
  addUnitType("TYK GmbH Global Variable Writer Float",
              {{"new_value:int16", "write_enable:bool"}, {}, {}, {}});
  project->addGlobalVariable("speed", int16);
  const morlin::sdf::ModelPtr other = addProgram("Q");
  const ActorPtr writer =
      addUnit(defaultVariant("TYK GmbH Global Variable Writer Float", other.get()), "speed", other.get());
  const ActorPtr reader = addUnit("TYK GmbH Global Variable Reader", "speed");
  const ActorPtr sink = unitOf("Test Counting", "Sink");
  connect(reader, "value", sink, "in");
  begin();
  const auto writing = morlin::sdf::sim::session::SimulationSession::create(other, projectSession.get());
  const auto stepWriter = [&] {
    morlin::sdf::sim::SimulationStepGenerator pass(writing, util::XTime(0.0));
    other->acceptStepGenerator(pass, false, false);
  };
  {
    morlin::sdf::sim::SimulationStartGenerator pass(writing);
    other->acceptGenerator(pass);
  }
  startPass();
  auto& writerSession = *writing->getActorExecutionSession(writer);
  writerSession.writeInput("write_enable", Variant::fromBool(true));
  for (int value : {4, 9, 2}) {
    writerSession.writeInput("new_value", Variant::fromInt(value));
    stepWriter();
    steps(2);
    EXPECT_EQ(value, output(sink)) << "the value the other diagram wrote";
  }

  ASSERT_TRUE(project->removeGlobalVariable("speed"));
  writerSession.writeInput("new_value", Variant::fromInt(30));
  stepWriter();
  ASSERT_TRUE(project->addGlobalVariable("speed", int16));
  const auto global = projectSession->getGlobalVariableSession(project->globalVariableByName("speed"));
  ASSERT_TRUE(global);
  EXPECT_NE(30, global->read().toInt()) << "the writer wrote nothing while its variable was gone";
  writerSession.writeInput("new_value", Variant::fromInt(31));
  stepWriter();
  EXPECT_EQ(31, global->read().toInt()) << "the writer writes the variable of its name again";
  steps(2);
  EXPECT_EQ(31, output(sink));
}

// A unit step that removes another unit from the diagram changes the sessions, the connections and
// the schedule in the middle of the step: the rest of the step fires the units that are left, with
// their connections as they are now, and the next steps go on without the removed unit. The units
// around the editing one reach their variables by name (as a plug-in built before bound variables
// does) or through variables bound once.
class EditingStepTest : public SimulationStepGeneratorTest,
                        public testing::WithParamInterface<const char*> {};

TEST_P(EditingStepTest, AUnitStepThatEditsTheDiagramLeavesTheRestOfTheStepSound) {
  const char* const type = GetParam();
  const ActorPtr head = unitOf(type, "Head");
  const ActorPtr editor = unitOf("Test Editing", "Editor");
  const ActorPtr tail = unitOf(type, "Tail");
  const ActorPtr victim = unitOf(type, "Victim");
  connect(head, "out", editor, "in");
  connect(editor, "out", tail, "in");
  connect(tail, "out", victim, "in");
  begin();
  startPass();
  writeInput(head, 3);
  step();
  EXPECT_FALSE(graph().hasActor(victim)) << "the editing unit removed it";
  EXPECT_EQ(3, output(tail)) << "the value passed the units after the edit";
  EXPECT_EQ(1, counted(tail, "steps"));
  for (int value : {4, 5}) {
    writeInput(head, value);
    step();
    EXPECT_EQ(value, output(tail));
  }
  EXPECT_EQ(3, counted(editor, "steps"));
  EXPECT_FALSE(session->getActorExecutionSession(victim)) << "the removed unit's session is released";

  graph().addActor(victim);
  connect(tail, "out", victim, "in");
  writeInput(head, 6);
  step();
  EXPECT_FALSE(graph().hasActor(victim)) << "removed again by the next step of the editing unit";
  EXPECT_EQ(6, output(tail));
}

INSTANTIATE_TEST_SUITE_P(Units, EditingStepTest, testing::Values("Test Counting", "Test Bound"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "Test Bound" ? "Bound" : "ByName";
                         });

// A diagram of thousands of units is fired with the memory of the units ahead asked for early;
// a unit step that removes the very next unit, whose memory was asked for already, leaves the rest
// of the step and the next steps as sound as in a small diagram.
TEST_F(SimulationStepGeneratorTest, ALargeDiagramWhoseUnitRemovesTheNextOneFiresSoundly) {
  const int half = 2500;
  program->beginUpdate();
  std::vector<ActorPtr> before;
  for (int i = 0; i < half; ++i) {
    before.push_back(unitOf("Test Counting", "A" + std::to_string(i)));
    if (i > 0) {
      connect(before[i - 1], "out", before[i], "in");
    }
  }
  const ActorPtr editor = unitOf("Test Editing", "Editor");
  const ActorPtr victim = unitOf("Test Counting", "Victim");
  connect(before.back(), "out", editor, "in");
  connect(editor, "out", victim, "in");
  std::vector<ActorPtr> after{unitOf("Test Counting", "B0")};
  connect(victim, "out", after.front(), "in");
  for (int i = 1; i < half; ++i) {
    after.push_back(unitOf("Test Counting", "B" + std::to_string(i)));
    connect(after[i - 1], "out", after[i], "in");
  }
  program->endUpdate(true);
  begin();
  startPass();
  writeInput(before.front(), 3);
  step();
  EXPECT_FALSE(graph().hasActor(victim)) << "the editing unit removed it";
  EXPECT_EQ(3, output(editor));
  EXPECT_EQ(1, counted(after.back(), "steps")) << "the units after it fired once, in the same step";
  for (int value : {4, 5}) {
    writeInput(before.front(), value);
    writeInput(after.front(), 10 * value);
    step();
    EXPECT_EQ(value, output(editor));
    EXPECT_EQ(10 * value, output(after.back())) << "the units after the removed one go on";
  }
}

// A bound unit put back during the run has a session of its own, which its new plug-in object
// binds afresh; a second run binds again; a unit by name between bound ones passes their values.
TEST_F(SimulationStepGeneratorTest, BoundUnitsBindAgainWhenPutBackAndInTheNextRun) {
  const ActorPtr head = unitOf("Test Bound", "Head");
  const ActorPtr middle = unitOf("Test Counting", "Middle");
  const ActorPtr tail = unitOf("Test Bound", "Tail");
  connect(head, "out", middle, "in");
  connect(middle, "out", tail, "in");
  begin();
  startPass();
  for (int value : {3, 4}) {
    writeInput(head, value);
    step();
    EXPECT_EQ(value, output(tail));
  }
  EXPECT_EQ(2, counted(tail, "steps")) << "a bound state variable counts";

  graph().removeActor(tail);
  writeInput(head, 5);
  step();
  graph().addActor(tail);
  connect(middle, "out", tail, "in");
  writeInput(head, 6);
  step();
  EXPECT_EQ(6, output(tail));
  EXPECT_EQ(1, counted(tail, "steps")) << "the new session starts from the model's values";

  stopPass();
  cleanupPass();
  session.reset();
  projectSession.reset();
  begin();
  startPass();
  writeInput(head, 8);
  step();
  EXPECT_EQ(8, output(tail));
  EXPECT_EQ(1, counted(head, "steps"));
}

TEST_F(SimulationStepGeneratorTest, APluginErrorLeavesTheStep) {
  const ActorPtr a = unitOf("Test Throwing", "T");
  const ActorPtr b = unitOf("Test Counting", "B");
  connect(a, "out", b, "in");
  begin();
  startPass();
  try {
    step();
    FAIL() << "no exception";
  } catch (const plugin::simulation::PluginException& e) {
    EXPECT_EQ("Division by zero!", std::string(e.what()));
  }
  EXPECT_EQ(0, counted(b, "steps")) << "the units after it are not fired";
}

TEST_F(SimulationStepGeneratorTest, TheDevicesAreReadBeforeAndWrittenAfterTheFiringsAsTheFlagsSay) {
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  std::vector<std::string> log;
  const auto root = RecordingRoot::create(project, log, [&] { return std::to_string(counted(a, "steps")); });
  root->addDeviceExecutionSession(device);
  projectSession = root;
  session = morlin::sdf::sim::session::SimulationSession::create(program, root.get());
  startPass();
  struct Case {
    bool read;
    bool write;
    std::vector<std::string> expected;
  };
  int fired = 0;
  for (const Case& c : {Case{true, true, {"read 0", "write 1"}}, Case{false, true, {"write 2"}},
                        Case{true, false, {"read 2"}}, Case{false, false, {}}}) {
    log.clear();
    step(util::XTime(0.0), c.read, c.write);
    ++fired;
    EXPECT_EQ(c.expected, log) << "read " << c.read << ", write " << c.write;
    EXPECT_EQ(fired, counted(a, "steps"));
  }
  session.reset();
  projectSession.reset();
}

TEST_F(SimulationStepGeneratorTest, AStepWithoutRunRootFiresItsUnitsAndTouchesNoDevice) {
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  session = morlin::sdf::sim::session::SimulationSession::create(program, nullptr);
  startPass();
  step();
  EXPECT_EQ(1, counted(a, "steps"));
}

TEST_F(SimulationStepGeneratorTest, AStepLastsItsSliceEvenWithoutSchedule) {
  begin();
  ASSERT_FALSE(program->getSchedule());
  const auto before = std::chrono::steady_clock::now();
  step(util::XTime(0.03), false, false);
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(30));
}

/// A clock whose time moves only by sleeping, exactly to the end of each sleep, in whole
/// nanoseconds.
class SteppingClock : public morlin::sim::StepClock {
public:
  util::XTime now() const override {
    boost::xtime time;
    time.sec = _now / util::XTime::NanoSecondsPerSecond;
    time.nsec = static_cast<boost::xtime::xtime_nsec_t>(_now % util::XTime::NanoSecondsPerSecond);
    return util::XTime(time);
  }
  void sleepUntil(const util::XTime& deadline) const override {
    _now = std::max(_now, deadline.getSec() * util::XTime::NanoSecondsPerSecond + deadline.getNanoSec()) +
           wakeUpDelay;
  }
  /// Nanoseconds since the clock's start.
  std::int64_t elapsed() const { return _now - start; }

  static constexpr std::int64_t start = 1000 * util::XTime::NanoSecondsPerSecond;
  /// How long after its end each sleep returns, in nanoseconds.
  std::int64_t wakeUpDelay = 0;

private:
  mutable std::int64_t _now = start;
};

/// Steps on the stepping clock.
class SimulationStepTimingTest : public SimulationStepGeneratorTest {
protected:
  void SetUp() override {
    SimulationStepGeneratorTest::SetUp();
    morlin::sim::StepClock::setCurrent(&clock);
  }
  void TearDown() override {
    morlin::sim::StepClock::setCurrent(nullptr);
    SimulationStepGeneratorTest::TearDown();
  }
  morlin::sdf::sim::session::CycleFigures::Counts figures() const {
    return session->getCycleFigures().counts();
  }

  SteppingClock clock;
};

// Every tenth step of the unit takes 30 ms of a 10 ms slice: exactly those steps are late, each
// by 20 ms, and the others end on their deadlines.
TEST_F(SimulationStepTimingTest, TheCycleFiguresCountExactlyTheStepsThatRanPastTheirSlice) {
  unitOf("Test Late Every Tenth", "L");
  begin();
  startPass();
  for (int i = 0; i < 95; ++i) {
    step(util::XTime(0.010), false, false);
  }
  const auto counts = figures();
  EXPECT_EQ(95u, counts.steps);
  EXPECT_EQ(9u, counts.late);
  EXPECT_EQ(30000000, counts.longestNs);
  EXPECT_EQ(9 * 20000000, counts.latenessNs);
  EXPECT_DOUBLE_EQ(9 * 20000000 * 1e-9 / 95, counts.meanLatenessSeconds());
  // Each ten steps: nine slices, then the late step's 30 ms, and nothing made up after it.
  EXPECT_EQ(9 * 120000000 + 5 * 10000000, clock.elapsed());
}

TEST_F(SimulationStepTimingTest, ALateStepIsNotMadeUpAndAStepWithoutSliceIsNeverLate) {
  unitOf("Test Late Every Tenth", "L");
  begin();
  startPass();
  for (int i = 0; i < 9; ++i) {
    step(util::XTime(0.010), false, false);
  }
  const std::int64_t before = clock.elapsed();
  step(util::XTime(0.010), false, false);
  step(util::XTime(0.010), false, false);
  // The late step's 30 ms, then a whole slice for the next one.
  EXPECT_EQ(before + 30000000 + 10000000, clock.elapsed());
  for (int i = 0; i < 10; ++i) {
    step(util::XTime(0.0), false, false);
  }
  const auto counts = figures();
  EXPECT_EQ(21u, counts.steps);
  EXPECT_EQ(1u, counts.late) << "the 20th step has no slice to keep";
}

// A thread woken late keeps the step's grid while the delay is shorter than a slice; woken a whole
// slice late, the next step's slice is lost, and the step counts as late.
TEST_F(SimulationStepTimingTest, AStepWokenAWholeSliceLateCountsAsLate) {
  unitOf("Test Every Cycle", "A");
  begin();
  startPass();
  clock.wakeUpDelay = 9999999;
  step(util::XTime(0.010), false, false);
  step(util::XTime(0.010), false, false);
  clock.wakeUpDelay = 10000000;
  step(util::XTime(0.010), false, false);
  const auto counts = figures();
  EXPECT_EQ(3u, counts.steps);
  EXPECT_EQ(1u, counts.late);
  EXPECT_EQ(2 * 9999999 + 10000000, counts.latenessNs);
}

TEST_F(SimulationStepTimingTest, ResettingTheDiagramKeepsItsFigures) {
  unitOf("Test Every Cycle", "A");
  begin();
  startPass();
  step(util::XTime(0.010), false, false);
  session->reset();
  step(util::XTime(0.010), false, false);
  EXPECT_EQ(2u, figures().steps);
}

// A step gives its processor away only in its sleep: 1000 firings in a row, not one yield.
TEST_F(SimulationStepGeneratorTest, AStepNeverYieldsBetweenFirings) {
  for (int i = 0; i < 1000; ++i) {
    unitOf("Test Every Cycle", "U" + std::to_string(i));
  }
  begin();
  startPass();
  const int before = simtest::yieldsOfThisThread();
  step();
  step();
  EXPECT_EQ(0, simtest::yieldsOfThisThread() - before);
}

TEST_F(SimulationStepGeneratorTest, OnlyAStepGeneratorIsAcceptedAsOne) {
  begin();
  morlin::sdf::sim::SimulationStepGenerator pass(session, util::XTime(0.0));
  EXPECT_NO_THROW(pass.visitModel(program));
  tessil::gen::Generator plain;
  EXPECT_THROW(program->acceptStepGenerator(plain, true, true), morlin::sdf::gen::NoSDFVisitor);
}

} // namespace
