// Schedule trees of diagram programs made by the valid and the loop scheduler.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "morlin/model/SDFCannotMergeSubSchedule.h"
#include "morlin/model/SDFInconsistentGraph.h"
#include "morlin/sdf/sched/SDFScheduleLoops.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"
#include "morlin/sdf/sched/SDFValidScheduler.h"
#include "sched/SchedProgram.h"
#include "SdfProgramFixture.h"
#include "tessil/graph/VertexSubsetPredicate.h"
#include "morlin/tests/CaseName.h"

namespace {

using morlin::sdf::SDFScheduleLoops;
using morlin::sdf::SDFScheduleNode;
using morlin::sdf::SDFValidScheduler;

// One diagram with the trees expected from both schedulers, written as sdftest::describe prints
// them.
struct TreeCase {
  const char* label;
  const char* graph;
  const char* valid; // "!" when inconsistent
  const char* loops;
};

// Counts balance each edge: for A>B:2/3/0, A fires 3 times and B twice, so 3 × 2 = 2 × 3 = 6
// tokens pass. A self-loop with one delay token lets A fire only once at a time, hence A×1, A×1
// from the valid scheduler, which the loop scheduler joins to A×2. In the case scheduled whole,
// the 4 delay tokens cover one firing of A (3 needed, 1 left); B must fire once and return 2
// before A can fire again. Separate parts are interleaved by the valid scheduler and kept together
// by the loop scheduler.
const TreeCase treeCases[] = {
    {"empty program", "", "none", "root(1)[]"},
    {"single unit", "A", "root(1)[A×1]", "rootA×1"},
    {"multi-rate chain", "A>B:2/3/0", "root(1)[A×3, B×2]", "root(1)[A×3, B×2]"},
    {"cycle with one delay", "A>B B>A:1/1/1", "root(1)[A×1, B×1]", "root(1)[A×1, B×1]"},
    {"cycle without delay", "A>B B>A", "!", "!"},
    {"delayed self-loop, A's edge to B first", "S>A A>B:1/2/0 A>A:1/1/1", "root(1)[S×2, A×1, A×1, B×1]",
     "root(1)[S×2, A×2, B×1]"},
    {"delayed self-loop, A's self-loop first", "S>A A>A:1/1/1 A>B:1/2/0", "root(1)[S×2, A×1, A×1, B×1]",
     "root(1)[S×2, A×2, B×1]"},
    {"separate parts normalised independently", "A>B:2/3/0 C>D:1/3/0", "root(1)[A×3, C×3, B×2, D×1]",
     "root(1)[C×3, D×1, A×3, B×2]"},
    {"unbalanced triangle", "A>B B>C A>C:1/2/0", "!", "!"},
    {"component scheduled whole", "A>B:3/2/0 B>A:2/3/4", "root(1)[A×1, B×1, A×1, B×2]",
     "root(1)[A×1, B×1, A×1, B×2]"},
    {"chain up and down", "A>B:1/2/0 B>C:2/1/0", "root(1)[A×2, B×1, C×2]", "root(1)[A×2, B×1, C×2]"},
};

void PrintTo(const TreeCase& c, std::ostream* out) { *out << c.label << ": " << c.graph; }

// WithParamInterface only adds the parameter, since the program fixture already is the test class;
// TestWithParam would bring in a second one.
class ScheduleTreeTable : public sdftest::SchedProgramTest, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(ScheduleTreeTable, ValidAndLoopSchedules) {
  const TreeCase& c = GetParam();
  build(c.graph);
  // Both schedulers must refuse such a graph, and then there is no tree to compare. The
  // std::string makes this a comparison of text, not of pointers.
  if (std::string(c.valid) == "!") {
    EXPECT_THROW(SDFValidScheduler().schedule(sdfGraph()), morlin::SDFInconsistentGraph) << c.label;
    EXPECT_THROW(SDFScheduleLoops().schedule(sdfGraph()), morlin::SDFInconsistentGraph) << c.label;
    return;
  }
  EXPECT_EQ(c.valid, sdftest::describe(SDFValidScheduler().schedule(sdfGraph()))) << c.label;
  EXPECT_EQ(c.loops, sdftest::describe(SDFScheduleLoops().schedule(sdfGraph()))) << c.label;
}

INSTANTIATE_TEST_SUITE_P(SDFScheduleTree, ScheduleTreeTable, ::testing::ValuesIn(treeCases),
                         [](const ::testing::TestParamInfo<TreeCase>& info) {
                           return caseName(info.index, info.param.label);
                         });

class SDFScheduleTreeTest : public sdftest::SchedProgramTest {};

TEST_F(SDFScheduleTreeTest, NodesBelongToTheProgramAndLeavesReferenceTheirUnit) {
  build("A>B:2/3/0");
  const auto root = SDFValidScheduler().schedule(sdfGraph());
  ASSERT_TRUE(root);
  EXPECT_EQ(program.get(), root->getParentProgram());
  EXPECT_FALSE(root->getProgramRef());
  EXPECT_EQ(SDFScheduleNode::INNER_NODE, root->getActor());
  EXPECT_EQ(1u, root->getRepetitions());
  for (auto it = root->getChildrenBegin(); it != root->getChildrenEnd(); ++it) {
    EXPECT_TRUE((*it)->isLeaf());
    EXPECT_EQ(program.get(), (*it)->getParentProgram());
    // A leaf names its unit twice, as actor and as program reference, while the root above has
    // neither.
    EXPECT_EQ((*it)->getActor(), (*it)->getProgramRef());
  }
  EXPECT_EQ(unit("A"), (*root->getChildrenBegin())->getActor());
}

// With C in play, B would have to fire a multiple of 5 times, giving A×15, B×10, C×2. The view
// hides C, so A×3, B×2 suffices, which shows that the edge to C no longer counts.
TEST_F(SDFScheduleTreeTest, ViewSchedulesOnlyWhatItShows) {
  build("A>B:2/3/0 B>C:1/5/0");
  // The predicate selects units by the index in their vertex bundle, not by vertex descriptor.
  const std::set<std::uint64_t> shown{sdfGraph()->getGraph()[sdfGraph()->getVertex(unit("A"))].index,
                                      sdfGraph()->getGraph()[sdfGraph()->getVertex(unit("B"))].index};
  const util::graph::filter::VertexSubsetPredicate<morlin::sdf::SDFAdjacencyList, morlin::sdf::SDFvertex,
                                                   std::uint64_t, morlin::sdf::SDFedgeDescriptor>
      subset(&sdfGraph()->getGraph(), shown);
  EXPECT_EQ("root(1)[A×3, B×2]", sdftest::describe(SDFValidScheduler().schedule(
                                     sdfGraph(), morlin::sdf::SDFGraphView(sdfGraph()->getGraph(), subset))));
  // A view that shows nothing yields an empty root, unlike the program without units in the table,
  // where the valid scheduler's answer reads "none".
  const std::set<std::uint64_t> none;
  const util::graph::filter::VertexSubsetPredicate<morlin::sdf::SDFAdjacencyList, morlin::sdf::SDFvertex,
                                                   std::uint64_t, morlin::sdf::SDFedgeDescriptor>
      nothing(&sdfGraph()->getGraph(), none);
  EXPECT_EQ("root(1)[]", sdftest::describe(SDFValidScheduler().schedule(
                             sdfGraph(), morlin::sdf::SDFGraphView(sdfGraph()->getGraph(), nothing))));
}

TEST_F(SDFScheduleTreeTest, MergeNamesTheUnitOfALeaf) {
  build("A");
  const auto leaf = SDFScheduleNode::create(unit("A"), 2);
  try {
    // A leaf refuses to merge even without children, because it stands for a unit; the message
    // then names that unit.
    leaf->merge(SDFScheduleNode::create(program.get(), 1), 0);
    FAIL() << "a leaf merged";
  } catch (const morlin::SDFCannotMergeSubSchedule& e) {
    EXPECT_STREQ("Cannot merge sub-schedule. Current node has 0 children. Referenced actor is A.", e.what());
  }
  // Dropping the unit turns the leaf into a loop node that keeps its count of 2, so the next merge
  // is allowed.
  leaf->convertToInnerNode();
  EXPECT_FALSE(leaf->getActor());
  EXPECT_FALSE(leaf->getProgramRef());
  // Merge multiplies the counts, 2 × 3 = 6, but does not take over unit A from the other node.
  leaf->merge(SDFScheduleNode::create(unit("A"), 3), 0);
  EXPECT_EQ("root(6)[]", sdftest::describe(leaf));
}

TEST_F(SDFScheduleTreeTest, SingleLeafChildIsAbsorbedWithItsUnit) {
  build("A B");
  const auto root = SDFScheduleNode::create(program.get(), 2);
  root->insert(unit("A"), 3);
  // Unlike merge, compactify takes the unit along: a root of 2 over A×3 becomes the leaf A×6
  // itself.
  EXPECT_TRUE(root->compactify());
  EXPECT_EQ("rootA×6", sdftest::describe(root));
  EXPECT_EQ(unit("A"), root->getProgramRef());
  // Leaves are no loops: a loop and a leaf with one count stay apart.
  const auto mixed = SDFScheduleNode::create(program.get(), 1);
  // The inner loop of 2 absorbs A×1 and becomes the leaf A×2. Beside B×2 the counts then agree,
  // yet the root must stay at 1 with both leaves below it.
  mixed->insert(program.get(), 2)->insert(unit("A"), 1);
  mixed->insert(unit("B"), 2);
  mixed->compactify();
  EXPECT_EQ("root(1)[A×2, B×2]", sdftest::describe(mixed));
}

} // namespace
