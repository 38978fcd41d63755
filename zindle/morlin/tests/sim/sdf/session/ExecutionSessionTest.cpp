// The diagram session: its unit sessions and buffers, reads and writes from outside, reset, and
// the edits of the diagram made while it runs.
#include <string>

#include <gtest/gtest.h>

#include "DiagramRunFixture.h"
#include "HistoryRecorder.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/StateVariable.h"
#include "morlin/sdf/sim/session/SimulationSession.h"
#include "tessil/Exception.h"

namespace {

using morlin::sdf::ActorPtr;
using morlin::sdf::SDFedgeId;
using morlin::sdf::sim::session::SimulationSession;
using tyk::core::variant::Variant;

// Builds small diagrams, starts a session on them and then reads, writes, resets or edits the
// diagram between steps. Edits of connections show in the session's buffers at once, while units
// added or removed wait for the next pass to be started or stopped. The tests therefore check the
// state once right after an edit and again after a step. Most of them call begin() first, then
// startPass() and the steps, because the plug-in counters they compare only move in those passes.
class ExecutionSessionTest : public simtest::DiagramRunFixture {
protected:
  morlin::sdf::sim::session::PortExecutionSession* bufferOf(const SDFedgeId& edge) const {
    return session->getPortExecutionSession(edge);
  }
};

// With no diagram there are no units and no port mappings, yet polling, reset and the handling of
// added and removed units must still run through. The session also keeps the project session it
// was given.
TEST_F(ExecutionSessionTest, ANullDiagramGivesAnEmptySessionThatDoesNothing) {
  projectSession = morlin::sim::session::ExecutionSession::create(project);
  session = SimulationSession::create(morlin::sdf::ModelPtr(), projectSession.get());
  EXPECT_TRUE(session->getActorExecutionSessions().empty());
  EXPECT_TRUE(session->getPortMappingSession()->portMappings().empty());
  session->pollHistory();
  session->reset();
  session->deleteRemovedActors();
  session->addPendingActors(true);
  EXPECT_EQ(projectSession.get(), session->getExecutionSession());
}

TEST_F(ExecutionSessionTest, EveryUnitHasASessionAndEveryOutputOneBufferWithADelayCountPerConnection) {
  const ActorPtr a = unitOf("Test Counting", "A");
  const ActorPtr b = unitOf("Test Counting", "B");
  const ActorPtr c = unitOf("Test Counting", "C");
  // Both connections leave the same output, with one delay token towards B and two towards C, so a
  // count shared by the buffer would show up as a wrong number for one of them.
  const SDFedgeId toB = connect(a, "out", b, "in", 1, 1, 1);
  const SDFedgeId toC = connect(a, "out", c, "in", 1, 1, 2);
  begin();
  EXPECT_EQ(3u, session->getActorExecutionSessions().size());
  ASSERT_TRUE(bufferOf(toB));
  EXPECT_EQ(bufferOf(toB), bufferOf(toC)) << "one buffer per output";
  EXPECT_EQ(1u, bufferOf(toB)->getDelayCnt(toB));
  EXPECT_EQ(2u, bufferOf(toC)->getDelayCnt(toC)) << "each connection keeps its own delay";

  startPass();
  writeInput(a, 5);
  // Three steps outlast both delays: the single token of B and the two of C are used up, and a
  // further step must not take a count below zero.
  steps(3);
  EXPECT_EQ(0u, bufferOf(toB)->getDelayCnt(toB));
  EXPECT_EQ(0u, bufferOf(toC)->getDelayCnt(toC));
  session->reset();
  EXPECT_EQ(1u, bufferOf(toB)->getDelayCnt(toB)) << "a reset restores the initial delays";
  EXPECT_EQ(2u, bufferOf(toC)->getDelayCnt(toC));
  EXPECT_TRUE(bufferOf(toB)->top().isEmpty()) << "and empties the buffer";
  EXPECT_TRUE(sessionOf(a).isStepExplicitlyRequested());
}

// A alone could be created, but N's type has no plug-in. The error has to leave begin() with the
// type's name in it instead of giving a session that lacks one unit.
TEST_F(ExecutionSessionTest, AUnitWithoutItsPluginEndsTheCreation) {
  unitOf("Test Counting", "A");
  unitOf("Test No Plugin", "N");
  try {
    begin();
    FAIL() << "no exception";
  } catch (const util::Exception& e) {
    EXPECT_EQ("No plugins have been defined for \"Test No Plugin\"!", std::string(e.what()));
  }
}

TEST_F(ExecutionSessionTest, ReadsAndWritesReachTheRunsValues) {
  const ActorPtr a = unitOf("Test Counting", "A");
  project->addGlobalVariable("speed", int16);
  begin();
  const auto global = project->globalVariableByName("speed");
  const auto in = a->getInConnector("in");
  const auto out = a->getOutConnector("out");
  const auto state = a->getStateVariable("steps");

  struct Case {
    morlin::model::VariablePtr variable;
    // Whether a write to the variable asks unit A for a step. The global variable belongs to no
    // unit, so writing it leaves A's request alone; an input, output or state variable of A sets
    // it.
    bool requestsStep;
  };
  for (const Case& c : {Case{global, false}, Case{in, true}, Case{out, true}, Case{state, true}}) {
    SCOPED_TRACE(c.variable->getVarName());
    // Called for its side effect: the decision clears A's step request, also the one left by the
    // previous case, so that the check after the write sees the effect of this write alone.
    sessionOf(a).isStepRequired(*session->getPortMappingSession());
    const Variant written = Variant::fromInt(42);
    EXPECT_TRUE(session->write(c.variable, written));
    Variant read;
    EXPECT_TRUE(session->read(c.variable, read));
    EXPECT_EQ(written, read);
    EXPECT_EQ(c.requestsStep, sessionOf(a).isStepExplicitlyRequested());
    EXPECT_NE(written, c.variable->read()) << "the model keeps its value";
  }
  // A variable of the same type that belongs neither to the project nor to a unit. The session
  // must answer false for it, and a failed read must leave the caller's value as it was.
  const auto other =
      morlin::model::Variable::create(global->getVarType(), int16, morlin::model::VariableType::READ_WRITE);
  Variant untouched = Variant::fromInt(1);
  const Variant before = untouched;
  EXPECT_FALSE(session->read(other, untouched));
  EXPECT_EQ(before, untouched);
  EXPECT_FALSE(session->write(other, untouched));
}

TEST_F(ExecutionSessionTest, AConnectionAddedDuringTheRunGetsABufferFullOfTheProducersOutput) {
  const ActorPtr a = unitOf("Test Counting", "A");
  const ActorPtr b = unitOf("Test Counting", "B");
  const ActorPtr c = unitOf("Test Counting", "C");
  begin();
  startPass();
  writeInput(a, 5);
  step();
  const Variant produced = sessionOf(a).readOutput("out");
  ASSERT_EQ(5, produced.toInt());
  // Taken before the connection exists, as the value C is expected to keep working on while its
  // delay token holds back the producer's 5.
  const int modelValue = c->getInConnector("in")->read().toInt();

  const SDFedgeId toB = connect(a, "out", b, "in");
  ASSERT_TRUE(bufferOf(toB));
  EXPECT_EQ(1u, bufferOf(toB)->getSize());
  EXPECT_EQ(produced, bufferOf(toB)->top()) << "the producer's current output, as it is";
  // This connection joins the buffer made for B but brings a delay token of its own. In the next
  // step C uses up that token and keeps its input, while B, without a delay, already gets the 5.
  const SDFedgeId toC = connect(a, "out", c, "in", 1, 1, 1);
  EXPECT_EQ(bufferOf(toB), bufferOf(toC)) << "an output with a buffer keeps it";
  EXPECT_EQ(1u, bufferOf(toC)->getDelayCnt(toC));
  step();
  EXPECT_EQ(5, output(b)) << "the consumer saw the value as a change";
  EXPECT_EQ(modelValue, output(c)) << "the delayed consumer kept its input";
}

TEST_F(ExecutionSessionTest,
       RemovingAConnectionGivesTheConsumerItsModelValueAndReleasesTheBufferWithTheLast) {
  const ActorPtr a = unitOf("Test Counting", "A");
  const ActorPtr b = unitOf("Test Counting", "B");
  const ActorPtr c = unitOf("Test Counting", "C");
  const SDFedgeId toB = connect(a, "out", b, "in");
  const SDFedgeId toC = connect(a, "out", c, "in");
  begin();
  startPass();
  writeInput(a, 5);
  steps(2);
  ASSERT_EQ(5, output(b));
  // Fetched through the port while the edge is still mapped, to compare it later with the buffer
  // found through the other edge.
  const auto buffer = session->getPortExecutionSession(session->getPortMappingSession()->portFromEdgeId(toB));
  const int stepsOfB = counted(b, "steps");

  // Nothing feeds B's input any more, so the session puts the model value back and requests a
  // step. Without the request B, which fires on change, could go on showing the 5 of its former
  // producer.
  graph().removeEdge(toB);
  EXPECT_FALSE(session->getPortMappingSession()->portFromEdgeId(toB)) << "the edge's mapping goes";
  EXPECT_FALSE(bufferOf(toB));
  EXPECT_EQ(buffer.get(), bufferOf(toC)) << "the buffer stays for the other connection";
  EXPECT_EQ(b->getInConnector("in")->read(), sessionOf(b).readInput("in"));
  EXPECT_TRUE(sessionOf(b).isStepExplicitlyRequested());
  step();
  EXPECT_EQ(stepsOfB + 1, counted(b, "steps")) << "the consumer fires on its model value";
  EXPECT_EQ(b->getInConnector("in")->read().toInt(), output(b));

  // The port has to be looked up before the edge goes, because the mapping from edge to port
  // disappears with it. With the port in hand the test can still ask whether the buffer was
  // released.
  const auto port = session->getPortMappingSession()->portFromEdgeId(toC);
  graph().removeEdge(toC);
  EXPECT_FALSE(session->getPortExecutionSession(port)) << "the last connection releases the buffer";
  EXPECT_TRUE(session->getPortMappingSession()->portMappings().empty());
}

TEST_F(ExecutionSessionTest, AUnitAddedDuringTheRunIsMadeAnnouncedAndStartedOnTheNextPassBeforeItFires) {
  unitOf("Test Counting", "A");
  begin();
  startPass();
  step();
  // Set up after the run has begun, and registered on the new unit alone, so the single record
  // expected below can only come from the late creation of its session.
  modeltest::RecordingObserver announcements;
  const ActorPtr late = unitOf("Test Counting", "Late");
  late->registerObserver(morlin::observer::EXECUTION_SESSION_CHANGED, &announcements);
  EXPECT_FALSE(session->getActorExecutionSession(late)) << "no plug-in runs on the editing thread";
  // This one pass creates the session, announces it, starts the plug-in and fires it, which is why
  // starts and steps both stand at 1 afterwards.
  step();
  ASSERT_EQ(1u, announcements.records().size());
  EXPECT_EQ(late.get(), announcements.records().at(0).source);
  EXPECT_EQ(projectSession,
            announcements.records().at(0).payload.get<morlin::sim::session::ExecutionSessionPtr>());
  EXPECT_EQ(1, counted(late, "starts"));
  EXPECT_EQ(1, counted(late, "steps"));
  // The observer is a local object, so it is taken off the unit before it goes out of scope.
  late->deregisterObserver(morlin::observer::EXECUTION_SESSION_CHANGED, &announcements);
}

TEST_F(ExecutionSessionTest, AUnitRemovedDuringTheRunIsStoppedAndCleanedUpOnceByTheNextPass) {
  // A type that fires in every step, so a step count that stays at 1 proves the removal; a unit
  // that fires on change might have stayed quiet anyway.
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  begin();
  startPass();
  step();
  // This reference keeps the session alive after the diagram session has let go of it, so that its
  // counters can be read at the end.
  const auto removed = session->getActorExecutionSession(a);
  graph().removeActor(a);
  EXPECT_FALSE(session->getActorExecutionSession(a));
  EXPECT_EQ(0, removed->readStateVariable("stops").toInt()) << "nothing runs on the editing thread";
  // The first step after the removal does the stopping and cleaning up. The second step and the
  // stop and cleanup passes follow to show that none of them does it again: both counters must
  // still read 1.
  step();
  step();
  stopPass();
  cleanupPass();
  EXPECT_EQ(1, removed->readStateVariable("steps").toInt()) << "no longer fired";
  EXPECT_EQ(1, removed->readStateVariable("stops").toInt());
  EXPECT_EQ(1, removed->readStateVariable("cleanups").toInt());
}

// Polls reuse their list of unit sessions while the diagram keeps its units; the list follows
// every unit added or removed, and never keeps a removed session alive after the run deleted it.
TEST_F(ExecutionSessionTest, PollsReachUnitsAddedSinceAndLetRemovedSessionsGo) {
  // Firing in every step makes the steps counter change each time, which gives the poll something
  // to report for the late unit.
  const ActorPtr a = unitOf("Test Every Cycle", "A");
  begin();
  startPass();
  step();
  session->pollHistory();
  const ActorPtr late = unitOf("Test Every Cycle", "Late");
  step();
  simtest::HistoryRecorder heard(*late->getStateVariable("steps"));
  session->pollHistory();
  EXPECT_FALSE(heard.histories().empty()) << "the unit added since is polled";

  // A weak pointer, since a shared one held by the test would itself keep the session from being
  // deleted.
  boost::weak_ptr<morlin::sdf::sim::session::ActorExecutionSession> removed =
      session->getActorExecutionSession(a);
  // Polling right before the removal makes sure the reused list still contains A's session at that
  // moment, which is the case in which it could be kept alive.
  session->pollHistory();
  graph().removeActor(a);
  step();
  stopPass();
  cleanupPass();
  EXPECT_TRUE(removed.expired()) << "deleted by the run, not held by the polls";
  // One more poll after the deletion, to show that the list no longer leads to the removed
  // session.
  session->pollHistory();
}

TEST_F(ExecutionSessionTest, AGuiDelegateAttachedToAUnitAnnouncesTheSessionOnItsDiagram) {
  const ActorPtr a = unitOf("Test Counting", "A");
  begin();
  modeltest::RecordingObserver announcements;
  program->registerObserver(morlin::observer::EXECUTION_SESSION_CHANGED, &announcements);
  // Sent by hand in place of a real delegate. The notification goes out on the unit, but the
  // observer sits on the diagram, so the record shows that the session passed the news on there.
  a->notify(morlin::observer::GUI_DELEGATE_CHANGED, a.get(), Variant());
  program->deregisterObserver(morlin::observer::EXECUTION_SESSION_CHANGED, &announcements);
  ASSERT_FALSE(announcements.records().empty());
  EXPECT_EQ(program.get(), announcements.records().at(0).source);
  EXPECT_EQ(projectSession,
            announcements.records().at(0).payload.get<morlin::sim::session::ExecutionSessionPtr>());
}

} // namespace
