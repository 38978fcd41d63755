// Diagram programs: unique names, protection, rescheduling after edits and inside edit brackets,
// failed rescheduling and what it leaves for a run, notifications and generators.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../SdfProgramFixture.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/gen/NoSDFVisitor.h"
#include "morlin/sdf/gen/SDFVisitor.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"
#include "tessil/gen/Generator.h"

namespace {

using morlin::observer::DataRole;
using morlin::sdf::ActorPtr;
using morlin::sdf::Model;
using morlin::sdf::ModelPtr;
using morlin::sdf::SDFScheduleNode;

// Exercises diagram programs through their visible effects: the schedule they hold, the log
// messages they write and the notifications they send. A test builds a diagram with the fixture's
// addUnit and connect, edits it, then compares the schedule as text and the observed roles in
// order. Structural edits reschedule at once unless an edit bracket is open, whereas renames and
// type changes are merely passed on. Log and observer records accumulate, so tests clear them just
// before the step they measure.
class ModelTest : public sdftest::SdfProgramFixture {
protected:
  // Compares whole messages, so counting "Re-scheduling "P"" does not pick up the failure message
  // that starts with the same words. The texts are held in a local because both iterators must
  // come from the same container.
  std::size_t count(const std::string& text) const {
    const auto texts = log.texts();
    return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), text));
  }

  // As a member it exists before SetUp runs, so messages from building the diagram are in it too;
  // a test that counts a later step has to clear it first.
  modeltest::LogCapture log;
};

/// Records the visits of an SDF visitor.
class Visitor : public tessil::gen::Generator, public morlin::sdf::gen::SDFVisitor {
public:
  void visitActor(boost::shared_ptr<morlin::sdf::Actor>) override {}
  void visitActorTypeSpecialization(boost::shared_ptr<morlin::sdf::ActorTypeSpecialization>) override {}
  // The one visit that is recorded. The class is both a Generator and an SDFVisitor, which is what
  // lets a program accept it; a plain Generator is refused with NoSDFVisitor.
  void visitModel(boost::shared_ptr<Model> model) override { visited = model; }
  void visitSDFGraph(boost::shared_ptr<morlin::sdf::SDFGraph>) override {}
  void visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode>) override {}
  ModelPtr visited;
};

// The fixture's program already holds the name "P", so the next two requests for it become "P2"
// and "P3".
TEST_F(ModelTest, NamesAreUniqueInTheProject) {
  EXPECT_EQ(util::XmlString("P2"), addProgram("P")->getName());
  EXPECT_EQ(util::XmlString("P3"), addProgram("P")->getName());
  // An empty name is not taken as it stands: the number is appended to nothing, which gives "2".
  EXPECT_EQ(util::XmlString("2"), addProgram("")->getName());
  const ModelPtr q = addProgram("Q");
  modeltest::RecordingObserver observer;
  q->registerObserver(&observer);

  // Setting the name a program already has is no clash with itself: the name stays "Q", without a
  // number, and nobody is notified.
  q->setName(util::XmlString("Q"));
  EXPECT_EQ(util::XmlString("Q"), q->getName());
  EXPECT_TRUE(observer.records().empty());

  // "P", "P2" and "P3" are taken by now, so the rename ends at "P4". The notification carries this
  // final name, not the requested one.
  q->setName(util::XmlString("P"));
  EXPECT_EQ(util::XmlString("P4"), q->getName());
  ASSERT_EQ((std::vector<DataRole>{morlin::observer::NAME_CHANGED}), observer.roles());
  EXPECT_EQ("P4", observer.records()[0].payload.get<std::string>());
}

// Observers get one record per call, even when the second call sets the same value again, so a
// notification does not prove that the value differs.
TEST_F(ModelTest, ProtectionIsAnnouncedEvenWhenUnchanged) {
  modeltest::RecordingObserver observer;
  program->registerObserver(&observer);
  program->setProtection(1);
  program->setProtection(1);
  EXPECT_EQ(1, program->protection());
  ASSERT_EQ(2u, observer.records().size());
  EXPECT_EQ(morlin::observer::PROTECTION_CHANGED, observer.records()[1].role);
  EXPECT_EQ(1, observer.records()[1].payload.get<morlin::Protection_t>());
}

TEST_F(ModelTest, NewProgramAnnouncesItselfToTheProject) {
  modeltest::RecordingObserver observer;
  // The subscription is at the project, since nobody can register with a program before it exists.
  // The source of the record is nevertheless the new program.
  project->registerObserver(morlin::observer::SDF_PROGRAM_CREATED, &observer);
  const ModelPtr created = addProgram("R");
  ASSERT_EQ(1u, observer.records().size());
  // The cast yields the address of the Observable part, which is what the record holds and which
  // may differ from the address of the whole object.
  EXPECT_EQ(static_cast<morlin::observer::Observable*>(created.get()), observer.records()[0].source);
  EXPECT_TRUE(created->isEmpty());
  EXPECT_EQ(project.get(), created->getProject());
}

TEST_F(ModelTest, EveryStructuralEditReschedulesButABracketOnlyOnce) {
  const std::string note = "Re-scheduling \"P\"";
  const ActorPtr a = addUnit("Test Source", "A");
  const ActorPtr b = addUnit("Test Sink", "B");
  connect(a, "out", b, "in");
  // Two units and one edge are three structural edits, hence three reschedulings.
  EXPECT_EQ(3u, count(note));
  for (const auto& message : log.messages()) {
    if (message.second.find(note) != std::string::npos) {
      EXPECT_EQ(tessil::Log::VerbosityVerbose, message.first) << "a detail, below the default level";
    }
  }

  log.clear();
  // Three units are added inside the bracket without any rescheduling; closing it with true makes
  // up for them with a single one.
  program->beginUpdate();
  addUnit("Test Pass", "C");
  addUnit("Test Pass", "D");
  addUnit("Test Pass", "E");
  EXPECT_EQ(0u, count(note));
  program->endUpdate(true);
  EXPECT_EQ(1u, count(note));
  // A, C, D and E wait for no input and come first in the order they were added. B consumes what A
  // produces and therefore comes last, although it was added second.
  EXPECT_EQ("root(1)[A\u00d71, C\u00d71, D\u00d71, E\u00d71, B\u00d71]",
            sdftest::describe(program->getSchedule()));
}

// Each case builds a diagram from scratch and gives the expected schedule as text, where the
// number after a unit is how often it fires in a row.
TEST_F(ModelTest, SchedulesOfTypicalDiagrams) {
  struct Case {
    const char* name;
    std::function<void()> build;
    std::string schedule;
  };
  // In "rates" A produces 2 values per firing and B consumes 3, so three firings of A balance two
  // of B: 3 times 2 equals 2 times 3.
  const std::vector<Case> cases = {
      {"rates", [&] { connect(addUnit("Test Pass", "A"), "out", addUnit("Test Pass", "B"), "in", 2, 3); },
       "root(1)[A\u00d73, B\u00d72]"},
      {"delayed cycle",
       [&] {
         const ActorPtr a = addUnit("Test Pass", "A");
         const ActorPtr b = addUnit("Test Pass", "B");
         connect(a, "out", b, "in");
         // The last argument is a delay of one. It gives A a value to start with; without it A and
         // B would wait for each other.
         connect(b, "out", a, "in", 1, 1, 1);
       },
       "root(1)[A\u00d71, B\u00d71]"},
      {"self-loop",
       [&] {
         const ActorPtr s = addUnit("Test Source", "S");
         const ActorPtr a = addUnit("Test Double", "A");
         const ActorPtr b = addUnit("Test Pass", "B");
         connect(s, "out", a, "a");
         // The delay of one on A's edge to itself allows one firing at a time. B needs two values
         // from A, so A fires twice, but as two separate entries instead of one with count two.
         connect(a, "x", a, "b", 1, 1, 1);
         connect(a, "y", b, "in", 1, 2);
       },
       "root(1)[S\u00d72, A\u00d71, A\u00d71, B\u00d71]"},
      {"separate parts",
       [&] {
         // Each part is balanced by itself: two firings of A give the 4 values B takes, and one
         // firing of C gives 3 values for three firings of D. One schedule covers both parts, with
         // the units that need no input first.
         connect(addUnit("Test Pass", "A"), "out", addUnit("Test Pass", "B"), "in", 2, 4);
         connect(addUnit("Test Pass", "C"), "out", addUnit("Test Pass", "D"), "in", 3, 1);
       },
       "root(1)[A\u00d72, C\u00d71, B\u00d71, D\u00d73]"},
      {"empty", [] {}, "none"},
  };
  for (const Case& c : cases) {
    // The build functions work on the current program, so a fresh one is put in place for each
    // case. The repeated name "S" does no harm because the project makes it unique.
    program = addProgram("S");
    c.build();
    EXPECT_EQ(c.schedule, sdftest::describe(program->getSchedule())) << c.name;
    // Holds for the empty diagram as well: having no schedule fits having no units.
    EXPECT_TRUE(program->scheduleFitsGraph()) << c.name;
  }
}

TEST_F(ModelTest, FailedReschedulingKeepsTheOldScheduleButMarksItStale) {
  const ActorPtr a = addUnit("Test Pass", "A");
  const ActorPtr b = addUnit("Test Pass", "B");
  connect(a, "out", b, "in");
  // Kept to compare identity later: after the failure the program must hold this very object, not
  // an equal one.
  const boost::shared_ptr<SDFScheduleNode> before = program->getSchedule();
  ASSERT_TRUE(before);
  modeltest::RecordingObserver observer;
  program->registerObserver(&observer);
  log.clear();

  // Closes a cycle without any delay, so neither unit can fire first and scheduling fails. The
  // edge itself stays in the graph.
  const auto back = connect(b, "out", a, "in");

  EXPECT_EQ(1u, count("Re-scheduling \"P\" failed: The graph is inconsistent."));
  EXPECT_EQ(before, program->getSchedule());
  EXPECT_FALSE(program->isEmpty());
  // Whoever wants to run the program has to ask this. A schedule being present is not enough,
  // since it may describe the graph before the last edit.
  EXPECT_FALSE(program->scheduleFitsGraph());
  ASSERT_EQ((std::vector<DataRole>{morlin::observer::PROGRAM_CHANGED, morlin::observer::SCHEDULE_CHANGED}),
            observer.roles());
  // SCHEDULE_CHANGED is sent on failure as well and carries the old schedule, so observers cannot
  // take it as a sign of success.
  EXPECT_EQ(before, observer.records()[1].payload.get<boost::shared_ptr<SDFScheduleNode>>());

  // A delay makes the cycle schedulable: the schedule fits again, rescheduled before the delay
  // change is passed on.
  observer.clear();
  graph().setDelay(graph().getEdge(back), 1);
  EXPECT_TRUE(program->scheduleFitsGraph());
  EXPECT_NE(before, program->getSchedule());
  EXPECT_EQ((std::vector<DataRole>{morlin::observer::PROGRAM_CHANGED, morlin::observer::SCHEDULE_CHANGED,
                                   morlin::observer::DELAY_CHANGED}),
            observer.roles());
  // The delay change keeps the graph as its source when the program passes it on.
  EXPECT_EQ(&graph(), observer.records()[2].source);
}

TEST_F(ModelTest, EmptyDiagramHasNoScheduleAfterEveryRescheduling) {
  const ActorPtr a = addUnit("Test Pass", "A");
  EXPECT_FALSE(program->isEmpty());
  modeltest::RecordingObserver observer;
  program->registerObserver(morlin::observer::SCHEDULE_CHANGED, &observer);
  graph().removeActor(a);
  EXPECT_TRUE(program->isEmpty());
  ASSERT_EQ(1u, observer.records().size());
  // With the last unit gone the announcement carries a null schedule, so observers of
  // SCHEDULE_CHANGED have to cope with one.
  EXPECT_FALSE(observer.records()[0].payload.get<boost::shared_ptr<SDFScheduleNode>>());
}

TEST_F(ModelTest, RenamesAndTypeChangesOfUnitsAreRelayedWithoutRescheduling) {
  const ActorPtr a = addUnit("Test Generic", "A");
  modeltest::RecordingObserver observer;
  program->registerObserver(&observer);
  // Adding the unit has already logged one rescheduling, which would spoil the count of zero at
  // the end.
  log.clear();
  a->setName(util::XmlString("B"));
  ASSERT_EQ((std::vector<DataRole>{morlin::observer::ACTOR_RENAMED, morlin::observer::PROGRAM_CHANGED}),
            observer.roles());
  EXPECT_EQ(a, observer.records()[0].payload.get<ActorPtr>());

  observer.clear();
  static_cast<morlin::model::TypeTemplate&>(*a->getInConnector("a")->getType())
      .setCurrentSpecializationId(type("float")->getId(true));
  // The roles are searched instead of compared as a list, so the test leaves open what else a type
  // change announces and in which order.
  const auto roles = observer.roles();
  EXPECT_NE(roles.end(), std::find(roles.begin(), roles.end(), morlin::observer::PROGRAM_CHANGED));
  EXPECT_EQ(roles.end(), std::find(roles.begin(), roles.end(), morlin::observer::SCHEDULE_CHANGED));
  EXPECT_EQ(0u, count("Re-scheduling \"P\""));
}

TEST_F(ModelTest, ATypeChangeOfAUnitsConnectorOrStateVariableIsAProgramChange) {
  const ActorPtr a = addUnit("Test Generic", "A");
  modeltest::RecordingObserver observer;
  program->registerObserver(morlin::observer::PROGRAM_CHANGED, &observer);
  const auto changes = [&observer] { return observer.roles().size(); };

  // The connector itself announces a type change, as it does when its type template changes.
  const auto connector = a->getInConnector("a");
  // The notification is sent by hand, so the count shows the program's reaction to exactly one
  // announcement.
  connector->notify(morlin::observer::TYPE_CHANGED, connector.get(), tyk::core::variant::Variant());
  EXPECT_EQ(1u, changes());
  for (auto it = a->getOutConnectorsBegin(); it != a->getOutConnectorsEnd(); ++it) {
    const auto output = morlin::sdf::Actor::ConnectorContainer::connectorFromIterator(it);
    output->notify(morlin::observer::TYPE_CHANGED, output.get(), tyk::core::variant::Variant());
  }
  const auto outputs =
      static_cast<std::size_t>(std::distance(a->getOutConnectorsBegin(), a->getOutConnectorsEnd()));
  // Without an output the loop above would check nothing and the sum below would hold trivially.
  ASSERT_LT(0u, outputs);
  EXPECT_EQ(1u + outputs, changes());
  // Only a variable of a template type can change its type: the diagram listens to no other.
  EXPECT_TRUE(a->getStateVariable("s")->hasObservers(morlin::observer::TYPE_CHANGED));
  EXPECT_FALSE(a->getStateVariable("count")->hasObservers(morlin::observer::TYPE_CHANGED)) << "int16";

  // A unit taken out and put back is heard once, not twice.
  observer.clear();
  // If removal left the old subscription in place, adding the unit again would create a second one
  // and the count below would be two.
  graph().removeActor(a);
  graph().addActor(a);
  // Removing and adding the unit are program changes themselves, so their records have to go
  // before the measured step.
  observer.clear();
  connector->notify(morlin::observer::TYPE_CHANGED, connector.get(), tyk::core::variant::Variant());
  EXPECT_EQ(1u, changes());
}

TEST_F(ModelTest, RenamesInsideAnEditBracketAreOneProgramChangeWhenItCloses) {
  const ActorPtr a = addUnit("Test Generic", "A");
  const ActorPtr b = addUnit("Test Generic", "B");
  modeltest::RecordingObserver observer;
  program->registerObserver(morlin::observer::PROGRAM_CHANGED, &observer);
  program->registerObserver(morlin::observer::ACTOR_RENAMED, &observer);
  const auto changes = [&observer] {
    const auto roles = observer.roles();
    return std::count(roles.begin(), roles.end(), morlin::observer::PROGRAM_CHANGED);
  };

  // Closed without rescheduling: the held-back change is announced by itself.
  program->beginUpdate();
  // Brackets nest: only the close that matches the first beginUpdate releases the held-back
  // change.
  program->beginUpdate();
  a->setName(util::XmlString("A2"));
  b->setName(util::XmlString("B2"));
  program->endUpdate(false);
  EXPECT_EQ(0, changes()) << "the inner bracket closes, the outer is still open";
  EXPECT_EQ((std::vector<DataRole>{morlin::observer::ACTOR_RENAMED, morlin::observer::ACTOR_RENAMED}),
            observer.roles())
      << "renames are relayed at once";
  program->endUpdate(false);
  // Two units were renamed, yet one change is announced: the bracket remembers that something
  // changed, not how often.
  EXPECT_EQ(1, changes());

  // Closed with rescheduling: the rescheduling's announcement is the only one.
  observer.clear();
  program->beginUpdate();
  a->setName(util::XmlString("A3"));
  // The rename is still held back here. Announcing it in addition to the rescheduling would give
  // two changes.
  program->endUpdate(true);
  EXPECT_EQ(1, changes());

  // A bracket without a rename announces nothing of its own.
  observer.clear();
  program->beginUpdate();
  // Closing the outermost bracket with false is silent when nothing was held back.
  program->endUpdate(false);
  EXPECT_EQ(0, changes());
}

TEST_F(ModelTest, GeneratorsAndIdentifiers) {
  Visitor visitor;
  program->acceptGenerator(visitor);
  EXPECT_EQ(program, visitor.visited);
  // A generator that is no SDF visitor cannot take the program and is answered with an exception
  // instead of being ignored.
  tessil::gen::Generator plain;
  EXPECT_THROW(program->acceptStepGenerator(plain, true, true), morlin::sdf::gen::NoSDFVisitor);

  const auto session = morlin::gen::session::SerializationIdSession::create();
  EXPECT_EQ("sdfmodel_p", program->getIdentifier(*session));
  // Asking again within the same session gives the same identifier, not a second, numbered one. It
  // is built from the name "P" in lower case.
  EXPECT_EQ("sdfmodel_p", program->getIdentifier(*session));
}

TEST_F(ModelTest, ExecutionSessionChangesReachEveryUnit) {
  const ActorPtr a = addUnit("Test Pass", "A");
  const ActorPtr b = addUnit("Test Pass", "B");
  modeltest::RecordingObserver observer;
  a->registerObserver(morlin::observer::EXECUTION_SESSION_CHANGED, &observer);
  b->registerObserver(morlin::observer::EXECUTION_SESSION_CHANGED, &observer);
  // The change is handed to the program directly, with the project as its source. Each unit then
  // announces it with itself as the source, in the order the units were added.
  program->on_notify(morlin::observer::EXECUTION_SESSION_CHANGED, project.get(),
                     tyk::core::variant::Variant());
  ASSERT_EQ(2u, observer.records().size());
  EXPECT_EQ(a.get(), observer.records()[0].source);
  EXPECT_EQ(b.get(), observer.records()[1].source);
}

} // namespace
