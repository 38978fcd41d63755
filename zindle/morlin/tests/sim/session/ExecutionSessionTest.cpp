// The root of a run's session tree: which devices, diagrams and global variables get sessions,
// keeping in step with edits of the project, routing of reads and writes, and polling.
#include <gtest/gtest.h>

#include "../../model/ModelTestSupport.h"
#include "HistoryRecorder.h"
#include "UnitSessionFixture.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/StateVariable.h"
#include "morlin/sdf/sim/session/ExecutionSession.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sim/ExecutionState.h"
#include "morlin/sim/session/SimulationSession.h"
#include "tessil/Exception.h"

namespace {

using morlin::sdf::ActorPtr;
using morlin::sim::session::ExecutionSessionPtr;
using tyk::core::variant::Variant;
namespace role = morlin::observer;

// Keeps the root as a member rather than a local in each test, so that TearDown can release it at
// a fixed point, also after a failed assertion has left the test body early.
class ProjectExecutionSessionTest : public simtest::UnitSessionFixture {
protected:
  void TearDown() override {
    // The session tree is built on the project, so it is let go before the base fixture's own
    // teardown runs.
    root.reset();
    UnitSessionFixture::TearDown();
  }
  static morlin::model::TypePtr int16() {
    return morlin::model::TypeRegistry::singleton().getType(util::XmlString("int16"));
  }
  // Looks the variable up by name after adding it, so the caller gets the instance that the
  // project holds. A refused add is reported but does not stop the lookup.
  morlin::model::GlobalVariablePtr addGlobal(const std::string& name) {
    EXPECT_TRUE(project->addGlobalVariable(name, int16()));
    return project->globalVariableByName(name);
  }
  ExecutionSessionPtr root;
};

// The fixture's program and Q make the two diagram sessions. The device is part of the project as
// well, but having no plug-in connection it is left out without failing the creation.
TEST_F(ProjectExecutionSessionTest, EveryDiagramAndGlobalVariableGetsASessionButNotADeviceWithoutPlugin) {
  unitOf("Test Counting", "A");
  const auto other = addProgram("Q");
  const auto speed = addGlobal("speed");
  root = morlin::sim::session::SimulationSession::create(project);

  EXPECT_TRUE(root->getSDFSession(program));
  EXPECT_TRUE(root->getSDFSession(other));
  EXPECT_EQ(2u, root->getSDFSessions().size());
  EXPECT_TRUE(root->getGlobalVariableSession(speed));
  EXPECT_FALSE(root->getDeviceExecutionSession(device)) << "a device without plug-in connection";
  EXPECT_TRUE(root->getDeviceExecutionSessions().empty());

  // The 7 is a marker: it must still be there after the refused read. The variable has a session,
  // as checked above, yet with a device named both the read and the write are refused.
  Variant value = Variant::fromInt(7);
  EXPECT_FALSE(root->read(speed, value, device.get())) << "a device without session reads nothing";
  EXPECT_EQ(7, value.toInt());
  EXPECT_FALSE(root->write(speed, Variant::fromInt(1), device.get()));
  // These calls give no result to check. With no device sessions they have to return without
  // throwing.
  root->readDevices();
  root->writeDevices();
}

// At creation the missing plug-in ends in an exception and no tree. A diagram added to a tree that
// already exists is treated differently: there the failure is logged and the tree stays in use.
TEST_F(ProjectExecutionSessionTest, AUnitWhosePluginIsMissingFailsTheTree) {
  unitOf("Test Missing Library", "M");
  EXPECT_THROW(morlin::sim::session::SimulationSession::create(project), util::Exception);
}

TEST_F(ProjectExecutionSessionTest, TheBareRootServesGlobalVariablesOnly) {
  unitOf("Test Counting", "A");
  const auto speed = addGlobal("speed");
  root = morlin::sim::session::ExecutionSession::create(project);
  EXPECT_FALSE(root->getSDFSession(program));
  EXPECT_TRUE(root->getGlobalVariableSession(speed));
  // Added after the root exists, so this checks that the bare root ignores later diagrams too, not
  // just the one it found at creation.
  project->addSDFModel(morlin::sdf::Model::create(project.get(), util::XmlString("R")));
  EXPECT_TRUE(root->getSDFSessions().empty());
}

// For each kind of variable a write through the root is followed by a read through the root, and
// at the end the unit's and the global variable's own sessions are asked as well.
TEST_F(ProjectExecutionSessionTest, ReadsAndWritesGoToTheSessionThatHoldsTheVariable) {
  const ActorPtr a = unitOf("Test Counting", "A");
  const auto speed = addGlobal("speed");
  root = morlin::sim::session::SimulationSession::create(project);
  const auto unit = root->getSDFSession(program)->getActorExecutionSession(a);
  const morlin::model::VariablePtr input = a->getInConnector("in");
  const morlin::model::VariablePtr state = a->getStateVariable("steps");

  struct Case {
    const char* what;
    morlin::model::VariablePtr variable;
    bool routed;
  };
  // Made without a parent and not added to the project, so it has a valid type and name but no
  // session that the root could find.
  const morlin::model::VariablePtr stranger = morlin::model::GlobalVariable::create(
      int16(), morlin::model::VariableType::READ_WRITE, "stranger", nullptr);
  const Case cases[] = {
      {"a unit's input", input, true},
      {"a unit's state variable", state, true},
      {"a global variable", speed, true},
      {"a global variable of no project", stranger, false},
      {"no variable", morlin::model::VariablePtr(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.routed, root->write(c.variable, Variant::fromInt(41)));
    // Preset to -1 so that both outcomes show: a routed read replaces it with the 41 just written,
    // a refused one leaves -1.
    Variant value = Variant::fromInt(-1);
    EXPECT_EQ(c.routed, root->read(c.variable, value));
    EXPECT_EQ(c.routed ? 41 : -1, value.toInt()) << "a refused read leaves the value alone";
  }
  // Reading from the sessions themselves shows that the 41 arrived there, which the root's own
  // read could not prove.
  EXPECT_EQ(41, unit->readInput("in").toInt());
  EXPECT_EQ(41, root->getGlobalVariableSession(speed)->read().toInt());

  Variant property;
  // An unknown name is no failure when reading: the call succeeds and yields an empty value.
  // Setting the same name is refused, so the two results must not be read alike.
  EXPECT_TRUE(root->getProperty(speed, "no such property", property));
  EXPECT_TRUE(property.isEmpty());
  EXPECT_FALSE(root->setProperty(speed, "no such property", Variant::fromInt(1)));
}

TEST_F(ProjectExecutionSessionTest, EditsOfTheProjectAddAndRemoveSessions) {
  // Created before any of the edits below, so each session found later can only come from the root
  // following the project's changes.
  root = morlin::sim::session::SimulationSession::create(project);

  const auto speed = addGlobal("speed");
  EXPECT_TRUE(root->getGlobalVariableSession(speed));
  EXPECT_TRUE(project->removeGlobalVariable(speed));
  EXPECT_FALSE(root->getGlobalVariableSession(speed));

  const auto added = addProgram("Q");
  EXPECT_TRUE(root->getSDFSession(added)) << "a diagram added during the run";
  project->removeSDFModel(added);
  EXPECT_FALSE(root->getSDFSession(added));

  const auto chart = morlin::sfc::Model::create(project.get());
  project->addSFCModel(chart);
  // Q is gone again by now, so the one session left is that of the fixture's program. A count of 2
  // would mean the chart had been given one.
  EXPECT_EQ(1u, root->getSDFSessions().size()) << "a chart gets no session";

  const auto instance =
      morlin::device::model::DeviceInstance::create({}, project.get(), util::XmlString("Other"), nullptr);
  project->addDeviceInstance(instance);
  EXPECT_FALSE(root->getDeviceExecutionSession(instance)) << "a device without plug-in";
}

TEST_F(ProjectExecutionSessionTest, ADiagramAddedWithAMissingPluginIsLoggedAndLeftWithoutSession) {
  root = morlin::sim::session::SimulationSession::create(project);
  // Must be in place before the diagram is added, because the message is logged during that call.
  modeltest::LogCapture log;
  const auto added = morlin::sdf::Model::create(project.get(), util::XmlString("Broken"));
  const auto variant = morlin::sdf::ActorVariantDescriptor::create(
      added.get(), device.get(), util::XmlString("M"),
      morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString("Test Missing Library")), {}, {},
      {});
  // The unit goes into the diagram before the diagram goes into the project, so the root meets the
  // missing plug-in while it makes the session for the new diagram.
  addUnit(variant, "M", added.get());
  project->addSDFModel(added);
  EXPECT_FALSE(root->getSDFSession(added));
  EXPECT_TRUE(log.contains("Failed to add program \"Broken\" to the simulation: "));
}

TEST_F(ProjectExecutionSessionTest, AGuiBridgeAttachedDuringTheRunIsHandedTheSession) {
  root = morlin::sim::session::SimulationSession::create(project);
  modeltest::RecordingObserver bridge;
  program->registerObserver(role::EXECUTION_SESSION_CHANGED, &bridge);
  // Plays the part of a user interface attaching to the diagram. The root answers by having the
  // diagram send EXECUTION_SESSION_CHANGED with the root as payload, so the bridge has to be
  // registered before this line.
  program->notify(role::GUI_DELEGATE_CHANGED, program.get(), Variant());
  ASSERT_EQ(1u, bridge.records().size());
  EXPECT_EQ(root, bridge.records()[0].payload.get<ExecutionSessionPtr>());
  EXPECT_EQ(program.get(), bridge.records()[0].source);
  // The bridge is a local and the diagram outlives the test body, so the registration must not be
  // left behind.
  program->deregisterObserver(role::EXECUTION_SESSION_CHANGED, &bridge);
}

TEST_F(ProjectExecutionSessionTest, APollEndsWithExactlyOneHistoryPolledAlsoWhenNothingChanged) {
  const auto speed = addGlobal("speed");
  root = morlin::sim::session::SimulationSession::create(project);
  modeltest::RecordingObserver polls;
  root->registerObserver(role::HISTORY_POLLED, &polls);
  simtest::HistoryRecorder histories(*speed);

  // The first poll hands out the value the session started with.
  root->pollHistory();
  // Drops the starting value recorded by the first poll; otherwise the check after the second poll
  // would find it and not be empty.
  histories.clear();
  root->pollHistory();
  EXPECT_EQ(2u, polls.records().size());
  EXPECT_TRUE(histories.histories().empty()) << "nothing changed";

  root->write(speed, Variant::fromInt(3));
  root->write(speed, Variant::fromInt(4));
  root->pollHistory();
  EXPECT_EQ(3u, polls.records().size());
  // Two writes between polls still make one announcement: the count is of histories, not of
  // values, and the newest value, 4, comes last.
  ASSERT_EQ(1u, histories.histories().size()) << "the global variable's history before the closing poll";
  EXPECT_EQ(4, histories.values().back().toInt());
  root->deregisterObserver(role::HISTORY_POLLED, &polls);
}

// A listener of a unit's values may remove a global variable while the poll runs: the poll still
// reaches the variable's session, which hands its last value to a variable that lives until the
// poll has ended (it freed the variable under the session before).
TEST_F(ProjectExecutionSessionTest, AGlobalVariableRemovedDuringAPollLivesUntilThePollEnds) {
  const ActorPtr a = unitOf("Test Counting", "A");
  root = morlin::sim::session::SimulationSession::create(project);
  modeltest::RecordingObserver heard;
  // A weak pointer lets the test watch the variable without keeping it alive itself.
  boost::weak_ptr<morlin::model::GlobalVariable> removed;
  {
    // The strong pointer ends with this block. From then on the test owns no share in the
    // variable, which the expiry check at the end depends on.
    const auto speed = addGlobal("speed");
    removed = speed;
    speed->registerObserver(role::VALUE_HISTORY, &heard);
    ASSERT_TRUE(root->write(speed, Variant::fromInt(7)));
  }
  simtest::HistoryRecorder input(*a->getInConnector("in"));
  // Runs in the middle of pollHistory, when the unit's input announces its value. The lock holds
  // the variable just for the removal, so its survival until the end of the poll is up to the
  // sessions.
  input.reaction = [&](const simtest::HistoryRecorder::History&) {
    if (const auto speed = removed.lock()) {
      EXPECT_TRUE(project->removeGlobalVariable(speed));
    }
  };
  // Gives the input something to announce, which is what sets off the reaction above.
  ASSERT_TRUE(root->write(a->getInConnector("in"), Variant::fromInt(1)));

  root->pollHistory();
  EXPECT_FALSE(input.histories().empty()) << "the unit's input was polled first";
  EXPECT_TRUE(removed.expired()) << "the removed variable goes once the poll has ended";
  EXPECT_EQ(1u, heard.records().size()) << "its last value reached its listener";
}

} // namespace

namespace {

TEST_F(ProjectExecutionSessionTest, TerminatingTheRunRequestsTheUnitsInterruption) {
  const ActorPtr a = unitOf("Test Counting", "A");
  root = morlin::sim::session::SimulationSession::create(project);
  const auto unit = root->getSDFSession(program)->getActorExecutionSession(a);
  ASSERT_TRUE(unit);
  // Compares addresses: the unit refers to the root's own interruption object, so a request made
  // at the root is seen by the unit without being passed on.
  ASSERT_EQ(unit->getRunInterruption(), &root->runInterruption());
  int handled = 0;
  root->runInterruption().subscribe([&] { ++handled; });
  morlin::sim::ExecutionState state(morlin::sim::ExecutionState::RUNNING);
  root->setRunState(&state);
  // Suspending and resuming are changes of state too, but must not count as an interruption; only
  // TERMINATED does.
  state.set(morlin::sim::ExecutionState::SUSPENDED);
  state.set(morlin::sim::ExecutionState::RUNNING);
  EXPECT_FALSE(unit->getRunInterruption()->requested());
  state.set(morlin::sim::ExecutionState::TERMINATED);
  EXPECT_TRUE(unit->getRunInterruption()->requested());
  EXPECT_EQ(handled, 1);
  // The next run starts without the request; a state already terminated requests it at once.
  root->setRunState(nullptr);
  EXPECT_FALSE(root->runInterruption().requested());
  state.set(morlin::sim::ExecutionState::TERMINATED);
  EXPECT_FALSE(root->runInterruption().requested()) << "no longer observed";
  // The state does not change here. It is already TERMINATED when attached, so the root has to
  // look at the current state and not just wait for the next change.
  root->setRunState(&state);
  EXPECT_TRUE(root->runInterruption().requested());
  // The root keeps living until TearDown while the state is a local, so it is detached before it
  // goes out of scope.
  root->setRunState(nullptr);
}

} // namespace
