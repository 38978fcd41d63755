// Links between chart items: insertion before and after, the parent parallel, the root step and the
// ancestry queries.
#include <string>

#include <gtest/gtest.h>

#include "SfcChartFixture.h"
#include "morlin/gen/session/SerializationIdSession.h"

namespace sfctest {
namespace {

using namespace morlin::sfc;
using modeltest::RecordingObserver;

// Checks the links that tie items into chains and branches, and the queries that follow these
// links. The insertion tests compare the chart text, look for structure faults and check the order
// of notifications. The query tests climb from an item through enclosing alternatives and
// parallels, or back along its chain. The last test derives identifiers that are unique within one
// session.
class SFCItemTest : public SfcChartFixture {};

TEST_F(SFCItemTest, InsertAfterInTheMiddleLinksBothNeighbours) {
  build("Init T(a) S");
  RecordingObserver observer;
  // One insertion is announced twice: first by the neighbour, with the new item as source and no
  // payload, then by the chart, with itself as source and the item as payload.
  item("Init")->registerObserver(morlin::observer::ITEM_INSERTED_AFTER, &observer);
  chart->registerObserver(morlin::observer::ITEM_INSERTED, &observer);
  const SFCTransitionPtr added = SFCTransition::create(chart);
  item("Init")->insertAfter(added);
  // A transition without an expression of its own shows up as T(false).
  EXPECT_EQ("Init T(false) T(a) S", describe(*chart));
  EXPECT_EQ("", structureFaults(*chart));
  ASSERT_EQ(2u, observer.records().size());
  EXPECT_EQ(morlin::observer::ITEM_INSERTED_AFTER, observer.records()[0].role);
  EXPECT_EQ(added.get(), observer.records()[0].source);
  EXPECT_TRUE(observer.records()[0].payload.isEmpty());
  EXPECT_EQ(morlin::observer::ITEM_INSERTED, observer.records()[1].role);
  EXPECT_EQ(chart.get(), observer.records()[1].source);
  EXPECT_EQ(SFCItemPtr(added), observer.records()[1].payload.get<SFCItemPtr>());
}

TEST_F(SFCItemTest, InsertAfterTheLastItemHangsOnAWholeChain) {
  build("Init T(a)");
  const SFCSimplePtr s = step("S");
  const SFCTransitionPtr t = SFCTransition::create(chart);
  // The two items are linked in both directions by hand; insertAfter gets just the head S, and
  // T(false) has to come along with it.
  s->setNext(t);
  t->setPrev(s);
  item("T(a)")->insertAfter(s);
  EXPECT_EQ("Init T(a) S T(false)", describe(*chart));
  EXPECT_EQ("", structureFaults(*chart));
}

TEST_F(SFCItemTest, InsertBeforeInTheMiddleAndInFrontOfABranch) {
  build("Init T(a) A[T(b) S1|T(c) S2] T(d)");
  RecordingObserver observer;
  item("S1")->registerObserver(morlin::observer::ITEM_INSERTED_BEFORE, &observer);
  chart->registerObserver(morlin::observer::ITEM_INSERTED, &observer);
  const SFCSimplePtr before = step("Before");
  item("S1")->insertBefore(before);
  EXPECT_EQ((std::vector<morlin::observer::DataRole>{morlin::observer::ITEM_INSERTED_BEFORE,
                                                     morlin::observer::ITEM_INSERTED}),
            observer.roles());
  EXPECT_EQ(before.get(), observer.records()[0].source);

  const auto alternative = as<SFCAlternative>("A");
  const SFCTransitionPtr first = SFCTransition::create(chart);
  // T(c) starts branch 1, so the new transition must replace it in the alternative's start list
  // and take the alternative as its predecessor. Without that, the branch would still begin at
  // T(c) and the new item would be missing from the chart text.
  item("T(c)")->insertBefore(first);
  EXPECT_EQ(1, alternative->getBranchIndex(first));
  EXPECT_EQ(SFCItemPtr(alternative), first->getPrev());
  EXPECT_EQ(alternative.get(), first->getParent());
  EXPECT_EQ("Init T(a) A[T(b) Before S1|T(false) T(c) S2] T(d)", describe(*chart));
  EXPECT_EQ("", structureFaults(*chart));
}

TEST_F(SFCItemTest, ParentProgramIsTheInnermostParallel) {
  build("Init T(a) P[S1 T(b) A[T(c) S2|T(d)]|S3] T(e)");
  EXPECT_EQ(chart.get(), item("Init")->getSFCParentProgram());
  const auto parallel = as<SFCParallel>("P");
  // An alternative is no program, so A and S2 inside it both resolve to the parallel around them.
  // A parallel answers with itself.
  EXPECT_EQ(static_cast<morlin::model::Program*>(parallel.get()), item("A")->getSFCParentProgram());
  EXPECT_EQ(static_cast<morlin::model::Program*>(parallel.get()), item("S2")->getSFCParentProgram());
  EXPECT_EQ(static_cast<morlin::model::Program*>(parallel.get()), parallel->getSFCParentProgram());
}

TEST_F(SFCItemTest, ParentParallelAndBranchIndex) {
  build("Init T(a) P[S1 T(b)|S2 T(c) A[T(d) Deep|T(e)] T(f)] T(g)");
  // The index names the branch of the parallel, not of an alternative in between: Deep sits in
  // branch 0 of A, but A sits in branch 1 of P, so the answer is 1.
  const struct {
    const char* token;
    bool inParallel;
    int index;
  } cases[] = {
      {"Deep", true, 1}, {"A", true, 1}, {"S1", true, 0}, {"T(g)", false, -1}, {"Init", false, -1},
  };
  for (const auto& c : cases) {
    // Starting from 42 shows that the index is written even when there is no parallel, where it
    // becomes -1.
    int index = 42;
    const SFCItemPtrConst parallel = item(c.token)->getSFCParentParallel(&index);
    EXPECT_EQ(c.inParallel ? SFCItemPtrConst(item("P")) : SFCItemPtrConst(), parallel) << c.token;
    EXPECT_EQ(c.index, index) << c.token;
  }
  int index = 42;
  EXPECT_FALSE(step("Loose")->getSFCParentParallel(&index));
  EXPECT_EQ(-1, index);
  // The index argument may be left out.
  EXPECT_EQ(SFCItemPtrConst(item("P")), item("Deep")->getSFCParentParallel());
}

TEST_F(SFCItemTest, RootStepIsTheBranchsFirstStepOrTheChartsRoot) {
  build("Init T(a) P[T(b) First T(c) Second T(d) J(First)|T(e)] T(f) J(Init)");
  EXPECT_EQ(item("First"), item("J(First)")->getRootStep());
  EXPECT_EQ(item("First"), item("Second")->getRootStep());
  // T(b) stands ahead of First, so it gets null although its branch does contain a step.
  EXPECT_FALSE(item("T(b)")->getRootStep());
  // This jump follows the parallel on the chart's main chain, so the steps inside P don't count
  // for it.
  EXPECT_EQ(item("Init"), item("J(Init)")->getRootStep());
}

TEST_F(SFCItemTest, AncestorsAndPredecessors) {
  build("Init T(a) A[T(b) S1|T(c)] T(d)");
  const SFCItemPtr s1 = item("S1");
  const SFCItemPtr a = item("A");
  // An item counts as its own ancestor. Ancestry means containment, so Init, which merely comes
  // earlier, is no ancestor of S1.
  EXPECT_TRUE(s1->hasAncestor(s1));
  EXPECT_TRUE(s1->hasAncestor(a));
  EXPECT_FALSE(a->hasAncestor(s1));
  EXPECT_FALSE(s1->hasAncestor(item("Init")));
  EXPECT_TRUE(a->hasDescendant(s1));
  EXPECT_FALSE(s1->hasDescendant(a));

  EXPECT_TRUE(s1->hasPredecessor(item("T(b)")));
  // The way back leaves the branch at its start: S1, T(b), A, T(a), Init. T(c) is in a sibling
  // branch and T(d) comes later, so neither is met.
  EXPECT_TRUE(s1->hasPredecessor(item("Init")));
  EXPECT_FALSE(s1->hasPredecessor(item("T(c)")));
  EXPECT_FALSE(s1->hasPredecessor(item("T(d)")));
  EXPECT_TRUE(item("Init")->hasSuccessor(s1));
  EXPECT_FALSE(s1->hasSuccessor(item("Init")));

  // Null counts as an ancestor and a predecessor, the end of both ways up, but not as a descendant
  // or successor.
  EXPECT_TRUE(s1->hasAncestor(SFCItemPtrConst()));
  EXPECT_TRUE(s1->hasPredecessor(SFCItemPtrConst()));
  EXPECT_FALSE(s1->hasDescendant(SFCItemPtrConst()));
  EXPECT_FALSE(s1->hasSuccessor(SFCItemPtrConst()));
}

TEST_F(SFCItemTest, IdentifiersNameTheKindAndTheStep) {
  build("Init T(a) My-Step! T(b) A[T(c)] P[J()]");
  // One session serves all cases, because it remembers the identifiers given out: T(b) gets the
  // suffix 2 after T(a), while Init, asked again at the end, keeps its first identifier. Names are
  // lowered and other characters become underscores, so My-Step! turns into my_step_.
  const auto session = morlin::gen::session::SerializationIdSession::create();
  const struct {
    const char* token;
    const char* id;
  } cases[] = {
      {"Init", "sfcitem_simple_init"}, {"T(a)", "sfcitem_transition"},
      {"T(b)", "sfcitem_transition2"}, {"My-Step!", "sfcitem_simple_my_step_"},
      {"A", "sfcitem_alternative"},    {"P", "sfcitem_parallel"},
      {"J()", "sfcitem_jump"},         {"Init", "sfcitem_simple_init"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.id, item(c.token)->getIdentifier(*session)) << c.token;
  }
}

} // namespace
} // namespace sfctest
