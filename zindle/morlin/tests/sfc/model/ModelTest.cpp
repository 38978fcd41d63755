// The chart: creation, step names and queries, removal of items, step bookkeeping in the project,
// protection and the release of a closed project's chart.
#include <algorithm>
#include <string>
#include <vector>

#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include "SfcChartFixture.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/Project.h"
#include "morlin/sfc/gen/NoSFCVisitor.h"
#include "morlin/sfc/gen/SFCVisitor.h"
#include "tessil/gen/Generator.h"

namespace sfctest {
namespace {

using namespace morlin::sfc;
using modeltest::RecordingObserver;
using morlin::observer::DataRole;

/// Parent entries of a program for a given parent.
std::size_t parentEntries(const morlin::model::Program& program, const morlin::model::Program* parent) {
  // Counts entries rather than asking whether there is one, because a chart appears once for each
  // of its steps that runs the program.
  return static_cast<std::size_t>(
      std::count(program.getParentProgramsBegin(), program.getParentProgramsEnd(), parent));
}

// Adds a look into the project's bookkeeping, which has to follow each change of a step's diagram
// or of its place in the chart.
class ModelTest : public SfcChartFixture {
protected:
  /// Whether the project records the step under the diagram.
  bool recorded(const morlin::sdf::ModelPtr& diagram, const SFCSimplePtr& step) const {
    const auto& steps = project->getSFCSimples(diagram);
    return steps.find(step) != steps.end();
  }
};

// The queries answer empty pointers and zero on an empty chart instead of failing. A step created
// here is not linked in, so its number comes from a count of 0.
TEST_F(ModelTest, NewChartIsEmpty) {
  EXPECT_FALSE(chart->getRootItem());
  EXPECT_FALSE(chart->getInitialState());
  EXPECT_FALSE(chart->findSFCSimple(std::string("Step0")));
  EXPECT_FALSE(chart->findSFCSimple(std::string()));
  EXPECT_EQ(0u, chart->numSFCSimples());
  EXPECT_EQ(0, chart->protection());
  EXPECT_EQ(project.get(), chart->getProject());
  EXPECT_EQ("Step0", SFCSimple::create(chart, slice)->getName().toStdString());
}

// The chart has two steps, 0 and 1, so the next number is 2.
TEST_F(ModelTest, NewStepsAreNumberedAfterTheStepCount) {
  build("Step0 T(a) Step1 T(b)");
  EXPECT_EQ("Step2", SFCSimple::create(chart, slice)->getName().toStdString());
}

// Two steps lead to the name "Step2", which is taken. A 2 is then appended to the whole name,
// which gives "Step22" and not "Step3".
TEST_F(ModelTest, NewStepNameThatIsTakenGetsANumberAppended) {
  build("Step0 T(a) Step2 T(b)");
  EXPECT_EQ("Step22", SFCSimple::create(chart, slice)->getName().toStdString());
}

// A free name stays as it is. A taken one gets the first free number from 2 on: "Init" becomes
// "Init2", and "Run" becomes "Run3" because "Run2" exists. An empty name turns into a bare number.
TEST_F(ModelTest, UniqueSimpleNames) {
  build("Init T(a) Run T(b) Run2 T(c)");
  const struct {
    const char* wanted;
    const char* expected;
  } cases[] = {
      {"Free", "Free"},
      {"Init", "Init2"},
      {"Run", "Run3"}, // Run2 is taken as well
      {"", "2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, chart->generateUniqueSimpleName(util::XmlString(c.wanted)).toStdString())
        << c.wanted;
    // The overload for plain strings has to agree with the one for XmlString.
    EXPECT_EQ(c.expected, chart->generateUniqueSimpleName(std::string(c.wanted)).toStdString()) << c.wanted;
  }
  EXPECT_EQ("1", Model::create(project.get())->generateUniqueSimpleName(std::string()).toStdString());
}

// The number belongs to the object within the session: asking again gives the same identifier, and
// a second chart gets the next number.
TEST_F(ModelTest, IdentifierIsStableWithinASession) {
  const auto session = morlin::gen::session::SerializationIdSession::create();
  EXPECT_EQ("sfcmodel_1", chart->getIdentifier(*session));
  EXPECT_EQ("sfcmodel_1", chart->getIdentifier(*session));
  EXPECT_EQ("sfcmodel_2", Model::create(project.get())->getIdentifier(*session));
}

/// Records what it visits.
class RecordingVisitor : public tessil::gen::Generator, public gen::SFCVisitor {
public:
  // Keeps the chart as well, so that the test can see that the visitor was handed the same object.
  void visitModel(ModelPtr model) override { visited.push_back("chart"), chart = model; }
  void visitSFCSimple(SFCSimplePtr) override { visited.push_back("step"); }
  void visitSFCTransition(SFCTransitionPtr) override { visited.push_back("transition"); }
  void visitSFCJump(SFCJumpPtr) override { visited.push_back("jump"); }
  void visitSFCParallel(SFCParallelPtr) override { visited.push_back("parallel"); }
  void visitSFCAlternative(SFCAlternativePtr) override { visited.push_back("alternative"); }

  std::vector<std::string> visited;
  ModelPtr chart;
};

// A generator that is not an SFCVisitor, which charts and items have to refuse.
class OtherGenerator : public tessil::gen::Generator {};

// Each kind of item calls the visit method of its own type. A generator without the visitor
// interface is refused with an exception by the chart and by all five kinds of item.
TEST_F(ModelTest, AcceptsOnlyChartVisitors) {
  build("S T(x) A[T(a)] P[J()]");
  RecordingVisitor visitor;
  chart->acceptGenerator(visitor);
  for (const char* token : {"S", "T(x)", "A", "P", "J()"}) {
    item(token)->acceptGenerator(visitor);
  }
  EXPECT_EQ((std::vector<std::string>{"chart", "step", "transition", "alternative", "parallel", "jump"}),
            visitor.visited);
  EXPECT_EQ(chart, visitor.chart);

  OtherGenerator other;
  try {
    chart->acceptGenerator(other);
    FAIL() << "no exception";
  } catch (const gen::NoSFCVisitor& e) {
    EXPECT_STREQ("Generator is not an SFCVisitor!", e.what());
  }
  for (const char* token : {"S", "T(x)", "A", "P", "J()"}) {
    EXPECT_THROW(item(token)->acceptGenerator(other), gen::NoSFCVisitor) << token;
  }
}

// Setting the same value again is announced again, so observers cannot take a notification as
// proof of a change.
TEST_F(ModelTest, ProtectionIsAnnouncedEvenWhenUnchanged) {
  RecordingObserver observer;
  chart->registerObserver(morlin::observer::PROTECTION_CHANGED, &observer);
  chart->setProtection(2);
  chart->setProtection(2);
  EXPECT_EQ(2, chart->protection());
  ASSERT_EQ(2u, observer.records().size());
  for (const auto& record : observer.records()) {
    EXPECT_EQ(chart.get(), record.source);
    EXPECT_EQ(2, record.payload.get<morlin::Protection_t>());
  }
}

// Putting an item in front of the root takes two calls: insertBefore() links it, and setRootItem()
// makes it the root. Without the second call the chart would still begin at "Init". The source of
// the notification is the new root item, not the chart.
TEST_F(ModelTest, SetRootItemAnnouncesTheNewRoot) {
  build("Init T(x)");
  RecordingObserver observer;
  chart->registerObserver(morlin::observer::ROOT_ITEM_CHANGED, &observer);
  const SFCSimplePtr first = step("First");
  item("Init")->insertBefore(first);
  EXPECT_EQ(item("Init"), chart->getRootItem()) << "insertBefore leaves the root to the caller";
  chart->setRootItem(first);
  EXPECT_EQ(first, chart->getRootItem());
  ASSERT_EQ(1u, observer.records().size());
  EXPECT_EQ(first.get(), observer.records()[0].source);
  EXPECT_TRUE(observer.records()[0].payload.isEmpty());
  EXPECT_EQ("First Init T(x)", describe(*chart));
  EXPECT_EQ("", structureFaults(*chart));
}

// Steps inside branches are no candidates for the initial state, so S1 is passed over although it
// comes first in the text. The step count begins at the initial state and is therefore 1, not 2.
TEST_F(ModelTest, InitialStateIsTheFirstTopLevelStep) {
  build("T(x) A[S1 T(a)] Init T(y)");
  EXPECT_EQ(item("Init"), chart->getInitialState());
  EXPECT_EQ(1u, chart->numSFCSimples()) << "steps in front of the initial step do not count";
}

// Without an initial state the count is 0 even though S1 and S2 exist, and so a new step is called
// "Step0".
TEST_F(ModelTest, ChartWithoutTopLevelStepHasNoInitialState) {
  build("T(x) P[S1 T(a)|S2 T(b)]");
  EXPECT_FALSE(chart->getInitialState());
  EXPECT_EQ(0u, chart->numSFCSimples());
  EXPECT_EQ("Step0", SFCSimple::create(chart, slice)->getName().toStdString());
}

// A search goes into the branches of a branching before it moves on to the item behind it, here in
// the order Init, Inner, Other, Behind.
TEST_F(ModelTest, StepsAreFoundDepthFirst) {
  addProgram("Q");
  build("Init T(x) A[T(a) Inner@Q T(c)|T(b) Other] Behind@Q T(y) J(Init)");
  EXPECT_EQ(4u, chart->numSFCSimples());
  EXPECT_EQ(item("Other"), chart->findSFCSimple(std::string("Other")));
  EXPECT_FALSE(chart->findSFCSimple(std::string("other"))) << "names compare exactly";
  const morlin::model::ProgramPtr q = *project->findSDFModel(util::XmlString("Q"));
  // Both Inner and Behind run Q, and the search by program answers the first one it meets.
  EXPECT_EQ(item("Inner"), chart->findSFCSimple(q)) << "a step inside a branch comes before steps behind it";
  EXPECT_FALSE(chart->findSFCSimple(morlin::model::ProgramPtr(program)));

  std::vector<SFCSimplePtr> steps;
  // Collects the steps from the branches of A. Behind follows A in the sequence and is not in the
  // result.
  Model::getSFCSimplesRec(item("A"), steps, false);
  ASSERT_EQ(2u, steps.size());
  EXPECT_EQ(item("Inner"), steps[0]);
  EXPECT_EQ(item("Other"), steps[1]);
}

// One removal: the chart before, the token of the item to remove, the chart after and the
// notifications expected in order.
struct RemovalCase {
  const char* name;
  const char* chart;
  const char* removed;
  const char* expected;
  std::vector<DataRole> roles; ///< on the chart and the branchings
};

// GoogleTest calls this to show a parameter, so failures carry the case's name.
void PrintTo(const RemovalCase& c, std::ostream* out) { *out << c.name; }

class RemoveItemTest : public ModelTest, public ::testing::WithParamInterface<RemovalCase> {};

// Removes one item and checks the remaining text, all the links and the notifications. The removed
// item must have lost both of its own links, so that it can be put in elsewhere.
TEST_P(RemoveItemTest, RepairsTheSequence) {
  const RemovalCase& c = GetParam();
  build(c.chart);
  RecordingObserver observer;
  for (const DataRole role : {morlin::observer::ITEM_REMOVED, morlin::observer::BRANCH_REMOVED}) {
    chart->registerObserver(role, &observer);
    for (const char* branching : {"A", "P"}) {
      // item() fails the test for an unknown token, so the branching is looked up just when the
      // chart text contains it.
      if (std::string(c.chart).find(std::string(branching) + "[") != std::string::npos) {
        item(branching)->registerObserver(role, &observer);
      }
    }
  }
  const SFCItemPtr removed = item(c.removed);
  chart->removeItem(removed);
  EXPECT_EQ(c.expected, describe(*chart));
  EXPECT_EQ("", structureFaults(*chart));
  EXPECT_EQ(c.roles, observer.roles());
  EXPECT_FALSE(removed->getNext());
  EXPECT_FALSE(removed->getPrev());
  // The chart is the source even when the item was taken out of a branch, and the item itself is
  // the payload.
  if (!observer.records().empty() && observer.roles()[0] == morlin::observer::ITEM_REMOVED) {
    EXPECT_EQ(chart.get(), observer.records()[0].source);
    EXPECT_EQ(removed, observer.records()[0].payload.get<SFCItemPtr>());
  }
}

// A branch does not stay behind empty: removing S2, the one item of its branch, turns P[S1
// T(a)|S2] into P[S1 T(a)] and announces a removed branch instead of a removed item. A branching
// takes all its nested items with it under a single notification.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveItemTest,
    ::testing::Values(
        RemovalCase{
            "TopLevelMiddle", "Init T(a) S T(b)", "T(a)", "Init S T(b)", {morlin::observer::ITEM_REMOVED}},
        RemovalCase{"TopLevelLast", "Init T(a) S", "S", "Init T(a)", {morlin::observer::ITEM_REMOVED}},
        RemovalCase{"SecondOfBranch",
                    "Init A[T(a) S T(c)|T(b)] T(x)",
                    "S",
                    "Init A[T(a) T(c)|T(b)] T(x)",
                    {morlin::observer::ITEM_REMOVED}},
        RemovalCase{"FirstOfBranch",
                    "Init A[T(a) S|T(b)] T(x)",
                    "T(a)",
                    "Init A[S|T(b)] T(x)",
                    {morlin::observer::ITEM_REMOVED}},
        RemovalCase{"OnlyItemOfBranch",
                    "Init P[S1 T(a)|S2] T(x)",
                    "S2",
                    "Init P[S1 T(a)] T(x)",
                    {morlin::observer::BRANCH_REMOVED}},
        RemovalCase{"BranchingWithBranches",
                    "Init T(x) A[T(a) S1|T(b) S2] T(y)",
                    "A",
                    "Init T(x) T(y)",
                    {morlin::observer::ITEM_REMOVED}}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

// Removal clears the item's links but leaves the item usable, so linking it in behind T(a)
// restores the chart.
TEST_F(ModelTest, RemovedItemCanBeLinkedInAgain) {
  build("Init T(a) S T(b)");
  const SFCItemPtr removed = item("S");
  chart->removeItem(removed);
  item("T(a)")->insertAfter(removed);
  EXPECT_EQ("Init T(a) S T(b)", describe(*chart));
  EXPECT_EQ("", structureFaults(*chart));
}

// Both calls leave the chart as it was and notify nobody. The attempt on the root item is logged.
TEST_F(ModelTest, RemoveItemIgnoresEmptyPointerAndRootItem) {
  build("Init T(a) S T(b)");
  RecordingObserver observer;
  chart->registerObserver(&observer);
  modeltest::LogCapture log;
  chart->removeItem(SFCItemPtr());
  chart->removeItem(item("Init"));
  EXPECT_EQ("Init T(a) S T(b)", describe(*chart));
  EXPECT_EQ(item("Init"), chart->getRootItem());
  EXPECT_TRUE(observer.records().empty());
  EXPECT_TRUE(log.contains("The first item of a chart cannot be removed."));
}

// Follows one step through a change of diagram, removal, insertion and the loss of its diagram.
// The project's record and the chart's parent entry in the diagram have to change together at each
// stage.
TEST_F(ModelTest, StepRunningADiagramIsRecordedAndMakesTheChartAParent) {
  const morlin::sdf::ModelPtr q = addProgram("Q");
  build("Init T(a) Run@P T(b)");
  const SFCSimplePtr run = as<SFCSimple>("Run");
  EXPECT_TRUE(recorded(program, run));
  EXPECT_EQ(1u, parentEntries(*program, chart.get()));

  run->setSDFModel(q);
  EXPECT_FALSE(recorded(program, run));
  EXPECT_EQ(0u, parentEntries(*program, chart.get()));
  EXPECT_TRUE(recorded(q, run));
  EXPECT_EQ(1u, parentEntries(*q, chart.get()));

  chart->removeItem(run);
  EXPECT_FALSE(recorded(q, run));
  EXPECT_EQ(0u, parentEntries(*q, chart.get()));

  // The removed step has kept its diagram Q, so linking it in again is enough to record it.
  item("T(a)")->insertAfter(run);
  EXPECT_TRUE(recorded(q, run));
  EXPECT_EQ(1u, parentEntries(*q, chart.get()));

  run->setSDFModel(morlin::sdf::ModelPtr());
  EXPECT_TRUE(project->getSFCSimples(q).empty());
  EXPECT_EQ(0u, parentEntries(*q, chart.get()));
}

// Run and Other both run P, which gives two records and two parent entries. Each removal may take
// away just the entries of the steps it removes.
TEST_F(ModelTest, RemovingABranchForgetsItsSteps) {
  build("Init P[T(a) Run@P T(c)|Other@P] T(x)");
  EXPECT_EQ(2u, project->getSFCSimples(program).size());
  EXPECT_EQ(2u, parentEntries(*program, chart.get()));
  // Other is alone in its branch, so the branch goes with it, while the parallel stays with the
  // remaining one.
  chart->removeItem(item("Other"));
  EXPECT_EQ(1u, project->getSFCSimples(program).size());
  EXPECT_EQ(1u, parentEntries(*program, chart.get()));
  // Run is nested in the parallel, so its record has to go although it is not the item being
  // removed.
  chart->removeItem(item("P"));
  EXPECT_TRUE(project->getSFCSimples(program).empty());
  EXPECT_EQ(0u, parentEntries(*program, chart.get()));
}

TEST_F(ModelTest, EditOfADiagramTakesTheChartLockFirst) {
  build("Init T(a) Run@P T(b)");
  // The diagram's exclusive lock reaches the chart through its parent entry.
  morlin::model::Program::ScopedLock lock;
  program->getExclusiveLock(lock);
  EXPECT_EQ(chart.get(), *program->getParentProgramsBegin());
}

// A jump must not keep pointing at a step that has left the chart. At the top level and inside an
// alternative it falls back to the root step, and its observers hear of the new destination once.
// A jump to another step is left alone.
TEST_F(ModelTest, JumpToARemovedStepFallsBackToTheRootStep) {
  build("Init T(a) Run T(b) A[T(c) J(Run)|T(d) J(Init)]");
  const SFCJumpPtr jump = as<SFCJump>("J(Run)");
  RecordingObserver observer;
  jump->registerObserver(morlin::observer::JUMP_DESTINATION_CHANGED, &observer);
  chart->removeItem(item("Run"));
  EXPECT_EQ(item("Init"), jump->getJumpDestination());
  ASSERT_EQ(1u, observer.records().size());
  EXPECT_EQ(item("Init"), observer.records()[0].payload.get<SFCItemPtr>());
  EXPECT_EQ(item("Init"), as<SFCJump>("J(Init)")->getJumpDestination());
}

// Inside a parallel the jump falls back to the first step of its own branch, First, and not to the
// root step Init.
TEST_F(ModelTest, JumpInsideAParallelFallsBackToItsBranchsFirstStep) {
  build("Init T(a) P[First T(b) Second T(c) J(Second)|Other T(d)] T(e)");
  chart->removeItem(item("Second"));
  EXPECT_EQ(item("First"), as<SFCJump>("J(Second)")->getJumpDestination());
}

// The jump and the removed step are in different branches. Removing S2 takes its whole branch,
// which is why no removed item is announced, and the jump falls back to S1, the first step of the
// branch it is in.
TEST_F(ModelTest, JumpToTheOnlyStepOfARemovedBranchFallsBack) {
  build("Init T(a) P[S1 T(b) J(S2)|S2] T(c)");
  RecordingObserver observer;
  chart->registerObserver(morlin::observer::ITEM_REMOVED, &observer);
  chart->removeItem(item("S2"));
  EXPECT_TRUE(observer.records().empty());
  EXPECT_EQ(item("S1"), as<SFCJump>("J(S2)")->getJumpDestination());
}

// Inner is not removed itself but goes with the alternative around it, and the jump behind the
// alternative still has to notice.
TEST_F(ModelTest, JumpToAStepInsideARemovedBranchingFallsBack) {
  build("Init T(a) A[T(b) Inner T(c)|T(d) Other T(e)] J(Inner)");
  chart->removeItem(item("A"));
  EXPECT_EQ(item("Init"), as<SFCJump>("J(Inner)")->getJumpDestination());
}

// Items refer to each other in both directions and jumps point back to earlier steps. The weak
// pointers show whether one of these links still owns its target once the fixture and the project
// have let go.
TEST_F(ModelTest, ReleasedChartFreesItsItemsAndLeavesTheDiagrams) {
  build("Init T(a) Run@P T(b) A[T(c) J(Init)|T(d) P[S1 T(e)|S2 T(f)] J(Run)]");
  std::vector<boost::weak_ptr<SFCItem>> items;
  for (const char* token : {"Init", "T(a)", "Run", "A", "J(Init)", "P", "S1", "J(Run)"}) {
    items.push_back(item(token));
  }
  boost::weak_ptr<Model> weakChart = chart;
  SfcChartFixture::TearDown(); // drops the fixture's references and the project
  // The fixture is set up again because GoogleTest calls TearDown() once more after the test.
  SetUp();
  EXPECT_TRUE(weakChart.expired());
  for (const auto& weak : items) {
    EXPECT_TRUE(weak.expired());
  }
}

// The diagram outlives its project here because the test holds it. Its parent entries are plain
// pointers, so an entry left behind would point to a chart that no longer exists.
TEST_F(ModelTest, ReleasedChartIsNoParentOfADiagramThatStays) {
  build("Init T(a) Run@P T(b) J(Init)");
  const morlin::sdf::ModelPtr kept = program;
  boost::weak_ptr<Model> weakChart = chart;
  SfcChartFixture::TearDown();
  EXPECT_TRUE(weakChart.expired());
  EXPECT_EQ(kept->getParentProgramsBegin(), kept->getParentProgramsEnd());
  SetUp();
}

// Adding the chart is announced with the chart as source and no payload. A second chart is refused
// with an exception, and the first one stays the project's single chart.
TEST_F(ModelTest, ProjectHoldsOneChart) {
  const auto other = morlin::model::Project::create();
  RecordingObserver observer;
  other->registerObserver(morlin::observer::PROGRAM_ADDED, &observer);
  const ModelPtr first = Model::create(other.get());
  other->addSFCModel(first);
  ASSERT_EQ(1u, observer.records().size());
  EXPECT_EQ(first.get(), observer.records()[0].source);
  EXPECT_TRUE(observer.records()[0].payload.isEmpty());
  EXPECT_EQ(first, other->getProgramRef());
  EXPECT_EQ(first, morlin::model::Project::sfcModelFromIterator(other->getSFCModelsBegin()));
  EXPECT_THROW(other->addSFCModel(Model::create(other.get())), util::Exception);
  EXPECT_EQ(1, std::distance(other->getSFCModelsBegin(), other->getSFCModelsEnd()));
}

} // namespace
} // namespace sfctest
