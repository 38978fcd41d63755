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
#include "sched/ScheduleText.h"
#include "tessil/graph/VertexSubsetPredicate.h"

namespace {

using morlin::sdf::SDFScheduleLoops;
using morlin::sdf::SDFScheduleNode;
using morlin::sdf::SDFValidScheduler;

struct TreeCase {
  const char* label;
  const char* graph;
  const char* valid; // "!" when inconsistent
  const char* loops;
};

const TreeCase treeCases[] = {
    {"empty program", "", "-", "1"},
    {"single unit", "A", "1[A1]", "A1"},
    {"multi-rate chain", "A>B:2/3/0", "1[A3,B2]", "1[A3,B2]"},
    {"cycle with one delay", "A>B B>A:1/1/1", "1[A1,B1]", "1[A1,B1]"},
    {"cycle without delay", "A>B B>A", "!", "!"},
    {"delayed self-loop, A's edge to B first", "S>A A>B:1/2/0 A>A:1/1/1", "1[S2,A1,A1,B1]", "1[S2,A2,B1]"},
    {"delayed self-loop, A's self-loop first", "S>A A>A:1/1/1 A>B:1/2/0", "1[S2,A1,A1,B1]", "1[S2,A2,B1]"},
    {"separate parts normalised independently", "A>B:2/3/0 C>D:1/3/0", "1[A3,C3,B2,D1]", "1[C3,D1,A3,B2]"},
    {"unbalanced triangle", "A>B B>C A>C:1/2/0", "!", "!"},
    {"component scheduled whole", "A>B:3/2/0 B>A:2/3/4", "1[A1,B1,A1,B2]", "1[A1,B1,A1,B2]"},
    {"chain up and down", "A>B:1/2/0 B>C:2/1/0", "1[A2,B1,C2]", "1[A2,B1,C2]"},
};

void PrintTo(const TreeCase& c, std::ostream* out) { *out << c.label << ": " << c.graph; }

class ScheduleTreeTable : public sdftest::SchedProgramTest, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(ScheduleTreeTable, ValidAndLoopSchedules) {
  const TreeCase& c = GetParam();
  build(c.graph);
  if (std::string(c.valid) == "!") {
    EXPECT_THROW(SDFValidScheduler().schedule(graph()), morlin::SDFInconsistentGraph) << c.label;
    EXPECT_THROW(SDFScheduleLoops().schedule(graph()), morlin::SDFInconsistentGraph) << c.label;
    return;
  }
  EXPECT_EQ(c.valid, sdftest::scheduleText(SDFValidScheduler().schedule(graph()))) << c.label;
  EXPECT_EQ(c.loops, sdftest::scheduleText(SDFScheduleLoops().schedule(graph()))) << c.label;
}

INSTANTIATE_TEST_SUITE_P(SDFScheduleTree, ScheduleTreeTable, ::testing::ValuesIn(treeCases));

class SDFScheduleTreeTest : public sdftest::SchedProgramTest {};

TEST_F(SDFScheduleTreeTest, NodesBelongToTheProgramAndLeavesReferenceTheirUnit) {
  build("A>B:2/3/0");
  const auto root = SDFValidScheduler().schedule(graph());
  ASSERT_TRUE(root);
  EXPECT_EQ(model.get(), root->getParentProgram());
  EXPECT_FALSE(root->getProgramRef());
  EXPECT_EQ(SDFScheduleNode::INNER_NODE, root->getActor());
  EXPECT_EQ(1u, root->getRepetitions());
  for (auto it = root->getChildrenBegin(); it != root->getChildrenEnd(); ++it) {
    EXPECT_TRUE((*it)->isLeaf());
    EXPECT_EQ(model.get(), (*it)->getParentProgram());
    EXPECT_EQ((*it)->getActor(), (*it)->getProgramRef());
  }
  EXPECT_EQ(unit("A"), (*root->getChildrenBegin())->getActor());
}

TEST_F(SDFScheduleTreeTest, ViewSchedulesOnlyWhatItShows) {
  build("A>B:2/3/0 B>C:1/5/0");
  const std::set<std::uint64_t> shown{graph()->getGraph()[graph()->getVertex(unit("A"))].index,
                                      graph()->getGraph()[graph()->getVertex(unit("B"))].index};
  const util::graph::filter::VertexSubsetPredicate<morlin::sdf::SDFAdjacencyList, morlin::sdf::SDFvertex,
                                                   std::uint64_t, morlin::sdf::SDFedgeDescriptor>
      subset(&graph()->getGraph(), shown);
  EXPECT_EQ("1[A3,B2]", sdftest::scheduleText(SDFValidScheduler().schedule(
                            graph(), morlin::sdf::SDFGraphView(graph()->getGraph(), subset))));
  const std::set<std::uint64_t> none;
  const util::graph::filter::VertexSubsetPredicate<morlin::sdf::SDFAdjacencyList, morlin::sdf::SDFvertex,
                                                   std::uint64_t, morlin::sdf::SDFedgeDescriptor>
      nothing(&graph()->getGraph(), none);
  EXPECT_EQ("1", sdftest::scheduleText(SDFValidScheduler().schedule(
                     graph(), morlin::sdf::SDFGraphView(graph()->getGraph(), nothing))));
}

TEST_F(SDFScheduleTreeTest, MergeNamesTheUnitOfALeaf) {
  build("A");
  const auto leaf = SDFScheduleNode::create(unit("A"), 2);
  try {
    leaf->merge(SDFScheduleNode::create(model.get(), 1), 0);
    FAIL() << "a leaf merged";
  } catch (const morlin::SDFCannotMergeSubSchedule& e) {
    EXPECT_STREQ("Cannot merge sub-schedule. Current node has 0 children. Referenced actor is A.", e.what());
  }
  leaf->convertToInnerNode();
  EXPECT_FALSE(leaf->getActor());
  EXPECT_FALSE(leaf->getProgramRef());
  leaf->merge(SDFScheduleNode::create(unit("A"), 3), 0);
  EXPECT_EQ("6", sdftest::scheduleText(leaf));
}

TEST_F(SDFScheduleTreeTest, SingleLeafChildIsAbsorbedWithItsUnit) {
  build("A B");
  const auto root = SDFScheduleNode::create(model.get(), 2);
  root->insert(unit("A"), 3);
  EXPECT_TRUE(root->compactify());
  EXPECT_EQ("A6", sdftest::scheduleText(root));
  EXPECT_EQ(unit("A"), root->getProgramRef());
  // Leaves are no loops: a loop and a leaf with one count stay apart.
  const auto mixed = SDFScheduleNode::create(model.get(), 1);
  mixed->insert(model.get(), 2)->insert(unit("A"), 1);
  mixed->insert(unit("B"), 2);
  mixed->compactify();
  EXPECT_EQ("1[A2,B2]", sdftest::scheduleText(mixed));
}

} // namespace
