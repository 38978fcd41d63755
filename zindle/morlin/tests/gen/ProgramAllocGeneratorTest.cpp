// The first pass of a generation run: which programs get code, in walk order, and the state
// numbers of the project, chart steps and diagram firings.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SfcChartFixture.h"
#include "morlin/gen/ProgramAllocGenerator.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/gen/session/StateSession.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"

namespace {

using morlin::gen::ProgramAllocGenerator;
using morlin::gen::session::CodegenSession;
using morlin::gen::session::CodegenSessionPtr;
using morlin::gen::session::SubprogramSessionPtr;

// Runs the pass over a project and reads the outcome from the session. A test builds its diagram
// or chart, chooses the main program with setProgramRef, calls allocate() and only then looks at
// numbering() and referenced().
class ProgramAllocGeneratorTest : public sfctest::SfcChartFixture {
protected:
  void SetUp() override {
    sfctest::SfcChartFixture::SetUp();
    // Each test gets a new session, so its numberings start from 1 again.
    session = CodegenSession::create("app_");
  }

  void allocate() {
    // The pass itself is temporary; what it finds stays in the session.
    ProgramAllocGenerator pass(session);
    project->acceptGenerator(pass);
  }

  // A null program selects the numbering of the project level, where the project itself has its
  // number.
  SubprogramSessionPtr numbering(const boost::shared_ptr<morlin::model::Program>& program) {
    return session->stateSession()->getSubprogramSession(program);
  }

  // Copies the referenced programs in the order of their insertion by the walk, as plain pointers
  // that compare directly with an expected list.
  std::vector<const morlin::model::Program*> referenced() const {
    std::vector<const morlin::model::Program*> programs;
    const auto& all = session->referencedPrograms();
    for (auto it = all.beginInOrder(); it != all.endInOrder(); ++it) {
      programs.push_back(**it);
    }
    return programs;
  }

  /// The schedule's leaves in order.
  std::vector<morlin::sdf::SDFScheduleNode::Ptr> firings(const morlin::sdf::SDFScheduleNode::Ptr& node) {
    std::vector<morlin::sdf::SDFScheduleNode::Ptr> found;
    // A node with an actor is one firing. Repetition counts are not looked at, so a node that
    // repeats its unit still appears once.
    if (node->getActor()) {
      found.push_back(node);
    }
    // Children are visited depth first from left to right, which is the order the ids are expected
    // to follow.
    for (auto it = node->getChildrenBegin(); it != node->getChildrenEnd(); ++it) {
      const auto below = firings(*it);
      found.insert(found.end(), below.begin(), below.end());
    }
    return found;
  }

  CodegenSessionPtr session;
};

TEST_F(ProgramAllocGeneratorTest, DiagramAsMainProgramNumbersItsFiringsInScheduleOrder) {
  const auto a = addUnit("Test Source", "A");
  const auto b = addUnit("Test Pass", "B");
  const auto c = addUnit("Test Sink", "C");
  connect(a, "out", b, "in");
  connect(b, "out", c, "in");
  project->setProgramRef(program);
  allocate();

  EXPECT_EQ(1u, numbering(nullptr)->getStateId(project));
  const auto leaves = firings(program->getSchedule());
  // The count has to be right before leaves[0] to leaves[2] are used below.
  ASSERT_EQ(3u, leaves.size());
  const SubprogramSessionPtr diagram = numbering(program);
  for (std::size_t i = 0; i < leaves.size(); ++i) {
    // Ids start at 1 while the leaves are indexed from 0, so leaves[0] has id 1 and leaves[2] has
    // id 3. The lookup is checked in both directions, from node to id and back.
    EXPECT_EQ(i + 1, diagram->getStateId(leaves[i]));
    EXPECT_EQ(leaves[i], diagram->getSubprogram(static_cast<std::uint32_t>(i + 1)));
  }
  // The diagram comes before its units, and the units follow the schedule's order, not the order
  // in which the test added them.
  const std::vector<const morlin::model::Program*> expected = {
      program.get(), leaves[0]->getActor().get(), leaves[1]->getActor().get(), leaves[2]->getActor().get()};
  EXPECT_EQ(expected, referenced());
  // Each unit has a numbering of its own, which the pass leaves empty.
  EXPECT_FALSE(numbering(a)->getSubprogram(1));
  // Id 0 is never handed out, so looking it up gives null in the diagram's numbering and in the
  // project's.
  EXPECT_FALSE(diagram->getSubprogram(0));
  EXPECT_FALSE(numbering(nullptr)->getSubprogram(0));
}

TEST_F(ProgramAllocGeneratorTest, WithoutMainProgramOnlyTheProjectIsNumbered) {
  addUnit("Test Source", "A");
  // The diagram still holds a unit, but without a main program the walk does not reach it: id 2
  // stays free and nothing is referenced.
  project->setProgramRef(nullptr);
  allocate();
  EXPECT_EQ(project, numbering(nullptr)->getSubprogram(1));
  EXPECT_FALSE(numbering(nullptr)->getSubprogram(2));
  EXPECT_TRUE(referenced().empty());
}

TEST_F(ProgramAllocGeneratorTest, DiagramWithoutScheduleIsReferencedButNotItsUnits) {
  program->beginUpdate();
  const auto a = addUnit("Test Pass", "A");
  const auto b = addUnit("Test Pass", "B");
  connect(a, "out", b, "in");
  connect(b, "out", a, "in"); // a cycle without delay has no schedule
  program->endUpdate(true);
  // Makes sure the cycle really left the diagram without a schedule, as the rest of the test
  // depends on it.
  ASSERT_FALSE(program->getSchedule());
  project->setProgramRef(program);
  allocate();
  EXPECT_EQ(std::vector<const morlin::model::Program*>{program.get()}, referenced());
  // Firings are what gets numbered in a diagram, so without a schedule even id 1 is unused.
  EXPECT_FALSE(numbering(program)->getSubprogram(1));
}

TEST_F(ProgramAllocGeneratorTest, UnitFiredInTwoPlacesHasTwoFiringIds) {
  const auto a = addUnit("Test Source", "A");
  const auto root = program->getSchedule();
  ASSERT_TRUE(root);
  // Adds a second leaf for the same unit straight to the finished schedule; the returned node is
  // the one expected to get id 2.
  const auto again = root->insert(a, 1);
  project->setProgramRef(program);
  allocate();
  const auto leaves = firings(root);
  ASSERT_EQ(2u, leaves.size());
  EXPECT_EQ(1u, numbering(program)->getStateId(leaves[0]));
  EXPECT_EQ(2u, numbering(program)->getStateId(again));
  // Ids belong to the schedule's nodes, but a program is referenced once however often it fires.
  EXPECT_EQ(std::vector<const morlin::model::Program*>({program.get(), a.get()}), referenced());
}

TEST_F(ProgramAllocGeneratorTest, ChartNumbersStepsAndKeepsTheParallelNumberingAfterIt) {
  // Gives the diagram one firing, so that its own numbering has an entry when step A, which runs
  // it, is walked.
  addUnit("Test Source", "X");
  // In this text P is both the diagram that A runs and the token of the parallel with the branches
  // C and D.
  build("A@P T(a) B T(b) P[C T(c)|D T(d)] T(p) E T(e)");
  project->setProgramRef(chart);
  allocate();
  const auto stepA = as<morlin::sfc::SFCSimple>("A");
  const auto stepB = as<morlin::sfc::SFCSimple>("B");
  const auto stepC = as<morlin::sfc::SFCSimple>("C");
  const auto stepD = as<morlin::sfc::SFCSimple>("D");
  const auto stepE = as<morlin::sfc::SFCSimple>("E");
  const auto parallel = as<morlin::sfc::SFCParallel>("P");
  ASSERT_TRUE(stepA && stepB && stepC && stepD && stepE);
  EXPECT_EQ(1u, numbering(nullptr)->getStateId(project));
  EXPECT_EQ(1u, numbering(chart)->getStateId(stepA));
  EXPECT_EQ(2u, numbering(chart)->getStateId(stepB));
  ASSERT_TRUE(parallel);
  EXPECT_EQ(stepC, numbering(parallel)->getSubprogram(1));
  EXPECT_EQ(stepD, numbering(parallel)->getSubprogram(2));
  // E follows the parallel in the chart, yet counts on in the parallel's numbering: C is 1, D is 2
  // and E is 3 there, while the chart's numbering holds A as 1 and B as 2.
  EXPECT_EQ(stepE, numbering(parallel)->getSubprogram(3));
  // The step's diagram numbers its firings in its own numbering.
  EXPECT_TRUE(numbering(program)->getSubprogram(1));
  const auto x = program->getSDFGraph()->getActorByName(util::XmlString("X"));
  // A's diagram and its unit come before the parallel because A is walked first.
  const std::vector<const morlin::model::Program*> expected = {chart.get(), program.get(), x.get(),
                                                               parallel.get()};
  EXPECT_EQ(expected, referenced());
}

TEST_F(ProgramAllocGeneratorTest, AlternativeAddsNothingAndItsStepsCountInTheChart) {
  build("S T(a) A[B T(b)|C T(c)] D T(d)");
  project->setProgramRef(chart);
  allocate();
  // Unlike a parallel, an alternative is no program of its own, so the chart alone is referenced
  // and its numbering runs on through both branches to D, which gets 4.
  EXPECT_EQ(std::vector<const morlin::model::Program*>{chart.get()}, referenced());
  EXPECT_EQ(as<morlin::sfc::SFCSimple>("S"), numbering(chart)->getSubprogram(1));
  EXPECT_EQ(as<morlin::sfc::SFCSimple>("B"), numbering(chart)->getSubprogram(2));
  EXPECT_EQ(as<morlin::sfc::SFCSimple>("C"), numbering(chart)->getSubprogram(3));
  EXPECT_EQ(as<morlin::sfc::SFCSimple>("D"), numbering(chart)->getSubprogram(4));
}

} // namespace
