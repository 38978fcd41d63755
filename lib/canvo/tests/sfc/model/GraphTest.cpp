// The item graph kept in step with the chart's insertions and removals: merged opening and
// closing bars, and what is left where an element goes.
#include <map>

#include "ChartFixture.h"

using namespace charttest;
using namespace canvo::sfc::model;

namespace {

// Builds small charts, makes the model from them and compares the links between items with what
// the order of the chart's elements calls for. childrenOf() and indexes() turn items and elements
// into index lists that can be compared in one go. Elements are wired before makeModel(), while
// later edits are made on the chart itself, so the graph has to follow them through the chart's
// notifications. layoutChanged() comes after such edits where bars, columns or reachability are
// checked.
class GraphTest : public ChartTest {
public:
  std::vector<ModelIndex> childrenOf(const ModelItemPtr& item) const {
    std::vector<ModelIndex> result;
    for (const auto& child : item->children()) {
      result.push_back(child->index());
    }
    return result;
  }
  std::vector<ModelIndex> indexes(const std::vector<SFCItemPtr>& elements) const {
    std::vector<ModelIndex> result;
    for (const auto& element : elements) {
      result.push_back(indexOf(element));
    }
    return result;
  }
  morlin::sfc::SFCComplex* complex(const SFCItemPtr& element) const {
    return dynamic_cast<morlin::sfc::SFCComplex*>(element.get());
  }
};

TEST_F(GraphTest, ParallelInsideAnAlternativeBranchIsNotMerged) {
  const SFCItemPtr s0 = step("s0"), t0 = transition(), A = alternative(), P = parallel();
  const SFCItemPtr p1 = step("p1"), p2 = step("p2"), t1 = transition(), tb = transition(), sb = step("sb"),
                   tb2 = transition();
  sequence({s0, t0, A}, true);
  branch(A, {P, t1});
  branch(A, {tb, sb, tb2});
  branch(P, {p1});
  branch(P, {p2});
  makeModel();
  ASSERT_TRUE(model->item(indexOf(P)));
  // A has one child for each branch start. Were P merged as a nested alternative is, p1 and p2
  // would stand here in its place.
  EXPECT_EQ(indexes({P, tb}), childrenOf(itemOf(A)));
  EXPECT_EQ(ModelItem::ParallelBranchOpen, role(P, ItemTypeRole));
}

// s0 t0 A(ta sa | tb sb tb2) with a nested alternative put behind sa by the chart.
class SharedBarTest : public GraphTest {
public:
  void SetUp() override {
    GraphTest::SetUp();
    for (const char* name : {"s0", "sa", "sb", "sx", "sy", "new"}) {
      e[name] = step(name);
    }
    for (const char* name : {"t0", "ta", "tb", "tb2", "tx", "tx2", "ty", "ty2"}) {
      e[name] = transition();
    }
    e["A"] = alternative();
    e["A2"] = alternative();
    sequence({e["s0"], e["t0"], e["A"]}, true);
    branch(e["A"], {e["ta"], e["sa"]});
    branch(e["A"], {e["tb"], e["sb"], e["tb2"]});
    // The model is made while A has no nested branching yet, so A2 reaches the item graph through
    // the insertions below and not when the model is built.
    makeModel();
    // As the commands do: the branching first, then its branches.
    e["sa"]->insertAfter(e["A2"]);
    branch(e["A2"], {e["tx"], e["sx"], e["tx2"]});
    branch(e["A2"], {e["ty"], e["sy"], e["ty2"]});
    model->layoutChanged();
  }
  OpenItem* open(const char* name) const { return static_cast<OpenItem*>(itemOf(e.at(name)).get()); }
  std::map<std::string, SFCItemPtr> e;
};

TEST_F(SharedBarTest, BranchingsEndingTogetherShareOneBarUntilAnElementFollowsTheInnerOne) {
  ModelItem* shared = open("A2")->firstCloseItem();
  ASSERT_TRUE(shared);
  EXPECT_EQ(e["A"], shared->getSFCItem());
  EXPECT_EQ(2, static_cast<CloseItem*>(shared)->numOpenItems());
  EXPECT_EQ(open("A")->firstCloseItem(), shared);

  // With new behind A2 the two branchings no longer end at the same place. A2 gets a bar of its
  // own, followed by new and then by the old shared bar, which now closes A only.
  e["A2"]->insertAfter(e["new"]);
  model->layoutChanged();
  ModelItem* own = open("A2")->firstCloseItem();
  ASSERT_TRUE(own);
  EXPECT_EQ(e["A2"], own->getSFCItem());
  EXPECT_EQ(indexOf(e["new"]), own->child(0)->index());
  EXPECT_EQ(shared, itemOf(e["new"])->child(0).get()) << "the new element precedes the shared bar";
  EXPECT_EQ(1, static_cast<CloseItem*>(shared)->numOpenItems());

  // Taking it out again leaves one bar closing both, its parents in the removed element's place.
  chart->removeItem(e["new"]);
  model->layoutChanged();
  EXPECT_EQ(shared, open("A2")->firstCloseItem());
  EXPECT_EQ(2, static_cast<CloseItem*>(shared)->numOpenItems());
  // Checked with ASSERT since the parents are read by position next. The two ends of A2 come
  // first, where new stood, and tb2 from the second branch of A follows.
  ASSERT_EQ(3, shared->numParents());
  EXPECT_EQ(itemOf(e["tx2"]).get(), shared->parent(0));
  EXPECT_EQ(itemOf(e["ty2"]).get(), shared->parent(1));
  EXPECT_EQ(itemOf(e["tb2"]).get(), shared->parent(2));
}

TEST_F(GraphTest, RemovingABranchingAtTheEndLeavesItsPredecessorWithoutChild) {
  const SFCItemPtr s0 = step("s0"), t0 = transition(), s1 = step("s1"), A = alternative();
  const SFCItemPtr ta = transition(), sa = step("sa"), tb = transition(), sb = step("sb");
  sequence({s0, t0, s1, A}, true);
  branch(A, {ta, sa});
  branch(A, {tb, sb});
  makeModel();
  chart->removeItem(A);
  EXPECT_EQ(0, itemOf(s1)->numChildren());
  EXPECT_FALSE(model->item(indexOf(A)));
  EXPECT_TRUE(model->item(indexOf(sa))) << "the branches stay in the index, out of reach";
  model->layoutChanged();
  EXPECT_EQ(3, model->numReachableItems());
}

TEST_F(GraphTest, OpeningItemsMadeAdjacentStayApartWhileASequenceIsTakenOut) {
  for (bool flag : {true, false}) {
    // The old model is let go before its chart is replaced, and each round builds a chart of its
    // own because the removal changes it.
    model.reset();
    chart = morlin::sfc::Model::create(project.morlinProject().get());
    const SFCItemPtr s0 = step("s0"), t0 = transition(), A = alternative(), A2 = alternative(),
                     tz = transition();
    const SFCItemPtr tx = transition(), sx = step("sx"), ty = transition(), sy = step("sy"),
                     tb = transition(), sb = step("sb");
    sequence({s0, t0, A}, true);
    branch(A, {tz, A2});
    branch(A, {tb, sb});
    branch(A2, {tx, sx});
    branch(A2, {ty, sy});
    makeModel();
    model->setRemoveSequence(flag);
    chart->removeItem(tz);
    model->setRemoveSequence(false);
    EXPECT_EQ(!flag, !model->item(indexOf(A2))) << flag;
    // While a sequence is taken out A2 stays as an item, so A has the children A2 and tb.
    // Otherwise A2 is merged and A has tx, ty and tb.
    EXPECT_EQ(flag ? 2 : 3, itemOf(A)->numChildren()) << flag;
  }
}

TEST_F(GraphTest, ABranchAddedBehindAMergedNestedBranchingFollowsBothItsBranches) {
  const SFCItemPtr s0 = step("s0"), t0 = transition(), A = alternative(), A2 = alternative();
  const SFCItemPtr t1 = transition(), s1 = step("s1"), t2 = transition(), s2 = step("s2"), t3 = transition(),
                   s3 = step("s3"), tn = transition();
  sequence({s0, t0, A}, true);
  branch(A, {A2});
  branch(A, {t3, s3});
  branch(A2, {t1, s1});
  branch(A2, {t2, s2});
  makeModel();
  complex(A)->insertBranch(tn, 1);
  // Position 1 counts branches of the chart, where A2 is one branch. In the item graph A2 is
  // merged and stands for two children of A, t1 and t2, so tn becomes the third child and not the
  // second.
  EXPECT_EQ(indexes({t1, t2, tn, t3}), childrenOf(itemOf(A)));
  model->layoutChanged();
  EXPECT_EQ(2, role(tn, ColumnRole));
  EXPECT_EQ(3, role(t3, ColumnRole));
}

} // namespace
