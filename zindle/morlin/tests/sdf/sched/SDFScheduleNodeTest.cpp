/*
 * Checks schedule nodes on small hand-built trees, with no program and no scheduler behind them.
 * Nodes come from loop or from insert, which hangs a child under a node and returns that child, so
 * chained inserts go one level deeper each time. Separate tests cover child order and the counter,
 * merge, compactify over a table of trees, and how a node passes itself to a generator. Children
 * are compared by pointer, so a copy in place of the inserted node would fail.
 */
#include <string>

#include <gtest/gtest.h>

#include "morlin/model/NegativeScheduleCounter.h"
#include "morlin/model/SDFCannotMergeSubSchedule.h"
#include "morlin/sdf/gen/NoSDFVisitor.h"
#include "morlin/sdf/gen/SDFVisitor.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"
#include "SdfProgramFixture.h"
#include "tessil/gen/Generator.h"
#include "morlin/tests/CaseName.h"

namespace {

using morlin::sdf::SDFScheduleNode;
using Ptr = SDFScheduleNode::Ptr;

// The cast picks the create overload that takes a program; being null, it leaves the node without
// one.
Ptr loop(std::uint32_t repetitions) {
  return SDFScheduleNode::create(static_cast<morlin::sdf::Model*>(nullptr), repetitions);
}

TEST(SDFScheduleNodeTest, LoopNodesKeepChildrenInOrderAndCountDown) {
  const Ptr root = loop(1);
  // A fresh loop node counts as a leaf and as an inner node at once; isLeaf turns false as soon as
  // it has children.
  EXPECT_TRUE(root->isLeaf());
  EXPECT_TRUE(root->isInnerNode());
  EXPECT_EQ(nullptr, root->getActor());
  const Ptr first = root->insert(static_cast<morlin::sdf::Model*>(nullptr), 3);
  const Ptr second = root->insert(loop(4));
  ASSERT_EQ(2u, root->getNumChildren());
  EXPECT_EQ(first, *root->getChildrenBegin());
  EXPECT_EQ(second, *(root->getChildrenBegin() + 1));
  EXPECT_FALSE(root->isLeaf());

  first->resetCounter();
  EXPECT_EQ(3u, first->getCounter());
  first->decCounter();
  first->decCounter();
  first->decCounter();
  EXPECT_EQ(0u, first->getCounter());
  // Three decrements used up the count of 3. The fourth must throw and leave the counter at 0
  // instead of wrapping round.
  EXPECT_THROW(first->decCounter(), morlin::NegativeScheduleCounter);
  EXPECT_EQ(0u, first->getCounter());
  first->setRepetitions(2);
  first->resetCounter();
  EXPECT_EQ(2u, first->getCounter());
}

TEST(SDFScheduleNodeTest, MergeTakesOverChildrenAndMultipliesCounts) {
  const Ptr target = loop(3);
  const Ptr other = loop(2);
  const Ptr a = other->insert(loop(5));
  const Ptr b = other->insert(loop(7));
  // The counts multiply, 3 × 2 = 6, and the very nodes a and b move over in their order. The 99
  // must not show in the result.
  target->merge(other, 99);
  EXPECT_EQ(6u, target->getRepetitions());
  ASSERT_EQ(2u, target->getNumChildren());
  EXPECT_EQ(a, *target->getChildrenBegin());
  EXPECT_EQ(b, *(target->getChildrenBegin() + 1));

  try {
    target->merge(loop(1), 0);
    FAIL() << "a node with children merged";
  } catch (const morlin::SDFCannotMergeSubSchedule& e) {
    EXPECT_STREQ("Cannot merge sub-schedule. Current node has 2 children.", e.what());
  }
  EXPECT_EQ(6u, target->getRepetitions());
  EXPECT_EQ(2u, target->getNumChildren());
}

struct CompactCase {
  const char* label;
  // A function, not a finished tree, because compactify changes the tree in place and each run
  // needs a fresh one.
  Ptr (*build)();
  const char* compacted;
  bool changed;
};

// Trees of loop nodes only.
const CompactCase compactCases[] = {
    {"no children", [] { return loop(4); }, "root(4)[]", false},
    {"a single child is absorbed",
     [] {
       const Ptr n = loop(2);
       // The chain collapses into the root: 2 × 3 × 5 = 30.
       n->insert(loop(3))->insert(loop(5));
       return n;
     },
     "root(30)[]", true},
    {"single children are absorbed level by level",
     [] {
       const Ptr n = loop(2);
       n->insert(loop(3))->insert(loop(5))->insert(loop(7));
       return n;
     },
     "root(210)[]", true},
    {"loops with one common count are fused",
     [] {
       const Ptr n = loop(2);
       const Ptr l1 = n->insert(loop(3));
       l1->insert(loop(5));
       l1->insert(loop(7));
       // Both loops under the root count 3, so that factor moves up, 2 × 3 = 6, and their children
       // line up under the root. Were 11 absorbed into its loop first, the counts would be 3 and
       // 33 and nothing could be fused.
       n->insert(loop(3))->insert(loop(11));
       return n;
     },
     "root(6)[(5)[], (7)[], (11)[]]", true},
    {"different counts stay, each child compacts",
     [] {
       const Ptr n = loop(1);
       // Counts 2 and 3 cannot be fused, but each loop absorbs its only child: 2 × 5 = 10 and 3 ×
       // 7 = 21.
       n->insert(loop(2))->insert(loop(5));
       n->insert(loop(3))->insert(loop(7));
       return n;
     },
     "root(1)[(10)[], (21)[]]", true},
};

void PrintTo(const CompactCase& c, std::ostream* out) { *out << c.label; }

class CompactTable : public ::testing::TestWithParam<CompactCase> {};

TEST_P(CompactTable, Compactify) {
  const CompactCase& c = GetParam();
  const Ptr tree = c.build();
  EXPECT_EQ(c.changed, tree->compactify()) << c.label;
  EXPECT_EQ(c.compacted, sdftest::describe(tree)) << c.label;
}

INSTANTIATE_TEST_SUITE_P(SDFScheduleNodeTest, CompactTable, ::testing::ValuesIn(compactCases),
                         [](const ::testing::TestParamInfo<CompactCase>& info) {
                           return caseName(info.index, info.param.label);
                         });

struct OtherGenerator : tessil::gen::Generator {};

// Is both a generator and a visitor, which acceptGenerator requires; only the schedule node
// callback keeps what it receives.
struct Recorder : tessil::gen::Generator, morlin::sdf::gen::SDFVisitor {
  void visitActor(boost::shared_ptr<morlin::sdf::Actor>) override {}
  void visitActorTypeSpecialization(boost::shared_ptr<morlin::sdf::ActorTypeSpecialization>) override {}
  void visitModel(boost::shared_ptr<morlin::sdf::Model>) override {}
  void visitSDFGraph(boost::shared_ptr<morlin::sdf::SDFGraph>) override {}
  void visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode> node) override { visited = node; }
  Ptr visited;
};

TEST(SDFScheduleNodeTest, AcceptsOnlySdfVisitors) {
  const Ptr node = loop(1);
  Recorder recorder;
  node->acceptGenerator(recorder);
  EXPECT_EQ(node, recorder.visited);
  OtherGenerator other;
  try {
    node->acceptGenerator(other);
    FAIL() << "a generator without the visitor interface was accepted";
  } catch (const morlin::sdf::gen::NoSDFVisitor& e) {
    EXPECT_STREQ("Generator is not an SDFVisitor!", e.what());
  }
}

} // namespace
