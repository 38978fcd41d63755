// Branch edits of alternatives and parallels.
#include <string>

#include <gtest/gtest.h>

#include "SfcChartFixture.h"

namespace sfctest {
namespace {

using namespace morlin::sfc;
using modeltest::RecordingObserver;

// Checks how branches enter and leave a complex item and what its observers hear about it. Each
// test starts from a chart whose alternative has two branches, edits it, then compares the chart
// text and the recorded notifications. The start item stands for its whole branch, so most edits
// and queries work on start items and their indices.
class SFCComplexTest : public SfcChartFixture {
protected:
  void SetUp() override {
    SfcChartFixture::SetUp();
    build("Init T(a) A[T(b) S1|T(c) S2] T(d)");
    alternative = as<SFCAlternative>("A");
    // Registered after build, so setting up the two starting branches leaves no records.
    alternative->registerObserver(morlin::observer::BRANCH_ADDED, &observer);
    alternative->registerObserver(morlin::observer::BRANCH_REMOVED, &observer);
  }

  SFCAlternativePtr alternative;
  RecordingObserver observer;
};

TEST_F(SFCComplexTest, InsertBranchAtAnIndexOrBeyond) {
  const struct {
    int index;
    const char* expected;
  } cases[] = {
      {0, "Init T(a) A[T(new)|T(b) S1|T(c) S2] T(d)"},
      {1, "Init T(a) A[T(b) S1|T(new)|T(c) S2] T(d)"},
      {99, "Init T(a) A[T(b) S1|T(c) S2|T(new)] T(d)"},
  };
  for (const auto& c : cases) {
    const SFCTransitionPtr added = SFCTransition::create(chart);
    added->setExprStr(util::XmlString("new"));
    // The link to Init must be dropped by insertBranch, as the expected text shows T(new) alone in
    // its branch.
    added->setNext(item("Init")); // a branch is inserted as a single item
    observer.clear();
    alternative->insertBranch(added, c.index);
    EXPECT_EQ(c.expected, describe(*chart)) << c.index;
    EXPECT_EQ("", structureFaults(*chart)) << c.index;
    ASSERT_EQ(1u, observer.records().size());
    EXPECT_EQ(morlin::observer::BRANCH_ADDED, observer.records()[0].role);
    EXPECT_EQ(added.get(), observer.records()[0].source);
    // The payload is the index asked for, not the place taken: 99 is announced although the branch
    // lands at index 2.
    EXPECT_EQ(c.index, observer.records()[0].payload.get<int>());
    // Restores the two branches for the next case; the BRANCH_REMOVED record this causes is
    // dropped by the clear at the start of the next round.
    alternative->removeBranch(SFCItemPtr(added));
  }
}

TEST_F(SFCComplexTest, AppendBranchAnnouncesMinusOne) {
  const SFCSimplePtr added = step("Added");
  alternative->appendBranch(added);
  EXPECT_EQ("Init T(a) A[T(b) S1|T(c) S2|Added] T(d)", describe(*chart));
  EXPECT_EQ("", structureFaults(*chart));
  ASSERT_EQ(1u, observer.records().size());
  // Observers of an append get -1, so they can't use the payload directly as a position in the
  // branch list.
  EXPECT_EQ(-1, observer.records()[0].payload.get<int>());
}

TEST_F(SFCComplexTest, RemoveBranchUnlinksItsStart) {
  // Fetched before the removal because the links are examined once the chart no longer contains
  // T(b).
  const SFCItemPtr start = item("T(b)");
  alternative->removeBranch(0);
  EXPECT_EQ("Init T(a) A[T(c) S2] T(d)", describe(*chart));
  EXPECT_FALSE(start->getPrev());
  EXPECT_FALSE(start->getNext());
  EXPECT_FALSE(start->getParent());
  ASSERT_EQ(1u, observer.records().size());
  EXPECT_EQ(morlin::observer::BRANCH_REMOVED, observer.records()[0].role);
  EXPECT_EQ(start.get(), observer.records()[0].source);
}

TEST_F(SFCComplexTest, RemoveBranchOutOfRangeDoesNothing) {
  // Two branches allow the indices 0 and 1, so 2 is the first value past the end.
  for (const int index : {5, 2, -1}) {
    alternative->removeBranch(index);
  }
  alternative->removeBranch(item("S1")); // not a branch start
  alternative->removeBranch(SFCItemPtr());
  EXPECT_EQ("Init T(a) A[T(b) S1|T(c) S2] T(d)", describe(*chart));
  EXPECT_TRUE(observer.records().empty());
}

TEST_F(SFCComplexTest, RemoveBranchStartItemPromotesTheSecond) {
  // T(c) goes and S2 starts the branch instead; the number of branches stays the same, so nothing
  // is announced. The second call takes S2, the only item left, and with it the branch, which is
  // announced.
  alternative->removeBranchStartItem(1);
  EXPECT_EQ("Init T(a) A[T(b) S1|S2] T(d)", describe(*chart));
  EXPECT_EQ("", structureFaults(*chart));
  EXPECT_TRUE(observer.records().empty());
  alternative->removeBranchStartItem(1);
  EXPECT_EQ("Init T(a) A[T(b) S1] T(d)", describe(*chart));
  EXPECT_EQ((std::vector<morlin::observer::DataRole>{morlin::observer::BRANCH_REMOVED}), observer.roles());
}

TEST_F(SFCComplexTest, StartItemQueries) {
  EXPECT_EQ(2u, alternative->getNumBranches());
  EXPECT_EQ(item("T(c)"), alternative->getStartItem(1));
  EXPECT_FALSE(alternative->getStartItem(2));
  EXPECT_EQ(1, alternative->getBranchIndex(item("T(c)")));
  // S2 lies inside branch 1 but doesn't start it, so it has no index.
  EXPECT_EQ(-1, alternative->getBranchIndex(item("S2")));
  std::vector<SFCItemPtr> starts;
  for (auto it = alternative->getStartItemsBegin(); it != alternative->getStartItemsEnd(); ++it) {
    starts.push_back(SFCComplex::startItemFromIterator(it));
  }
  EXPECT_EQ((std::vector<SFCItemPtr>{item("T(b)"), item("T(c)")}), starts);
}

TEST_F(SFCComplexTest, LowLevelBranchListEdits) {
  const SFCSimplePtr added = step("Added");
  // Index 7 is past the end and the item lands at 2. Unlike insertBranch, this edit sets the
  // parent but notifies nobody.
  alternative->startItemsInsert(added, 7);
  EXPECT_EQ(2, alternative->getBranchIndex(added));
  EXPECT_EQ(alternative.get(), added->getParent());
  alternative->startItemsRemove(2);
  alternative->startItemsRemove(9);
  EXPECT_EQ(2u, alternative->getNumBranches());
  EXPECT_EQ(alternative.get(), added->getParent()) << "the item keeps its links";
  EXPECT_TRUE(observer.records().empty());
}

TEST_F(SFCComplexTest, ParallelIsALockNodeBelowTheChart) {
  const SFCParallelPtr parallel = SFCParallel::create(chart);
  ASSERT_EQ(1, std::distance(parallel->getParentProgramsBegin(), parallel->getParentProgramsEnd()));
  EXPECT_EQ(chart.get(), *parallel->getParentProgramsBegin());
  alternative->appendBranch(parallel);
  const SFCParallelPtr inner = SFCParallel::create(chart);
  parallel->appendBranch(inner);
  // The parent programs skip the enclosing parallel and give the chart, whereas
  // getSFCParentProgram on a parallel returns the parallel itself.
  EXPECT_EQ(chart.get(), *inner->getParentProgramsBegin()) << "also inside another parallel";
  EXPECT_EQ(static_cast<morlin::model::Program*>(inner.get()), inner->getSFCParentProgram());
}

} // namespace
} // namespace sfctest
