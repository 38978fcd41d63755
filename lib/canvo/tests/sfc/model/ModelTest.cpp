// The chart editor model: roles, active flags, the layout pass, the grid layout and the graph
// the chart's notifications keep.
#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

#include <QSignalSpy>
#include <QUndoCommand>
#include <QUndoStack>

#include "../../project/EditorTestSupport.h"
#include "ChartFixture.h"
#include "canvo/sfc/model/actions/SetData.h"
#include "morlin/sdf/model/Model.h"

using namespace charttest;
using namespace canvo::sfc::model;

namespace {

// Checks what the model answers by index and role, which signals it sends and how it places items
// on the grid. Charts are wired from elements first, and makeModel() then builds the items. Edits
// come in two ways: through setData() on the model, and as direct insertions and removals on the
// chart, which the model has to follow through notifications. The layout cases are a table of
// build functions and expected cells run by one parameterised test, which calls layoutChanged()
// before it reads positions and draw sizes.
class ModelTest : public ChartTest {};

TEST_F(ModelTest, ASingleStepChartHasOneInitialStepAndTheChartAnswersItsOwnRoles) {
  const SFCItemPtr first = step("Start");
  sequence({first}, true);
  makeModel();
  ASSERT_EQ(1, model->numItems());
  EXPECT_EQ(ModelItem::InitialStep, role(first, ItemTypeRole));
  EXPECT_EQ(0, role(first, RowRole));
  EXPECT_EQ(0, role(first, ColumnRole));
  EXPECT_EQ("Main program", model->data(ModelIndex::null, NameRole).toString().toStdString());
  // The null index stands for the chart as a whole, which has a name and a protection but no item
  // type, so the answer is an invalid variant.
  EXPECT_FALSE(model->data(ModelIndex::null, ItemTypeRole).isValid());
  EXPECT_EQ(0, model->data(ModelIndex::null, ProtectionRole).toInt());
  // The spy is set up after the model is made, so it counts the protection change alone.
  QSignalSpy spy(model.get(), &Model::dataChanged);
  chart->setProtection(2);
  EXPECT_EQ(2, model->data(ModelIndex::null, ProtectionRole).toInt());
  ASSERT_EQ(1, spy.count());
  EXPECT_EQ(ModelIndex::null, spy.at(0).at(0).value<ModelIndex>());
  // An index that belongs to no item gives an invalid variant, so a caller with a stale index can
  // ask without checking first.
  EXPECT_FALSE(model->data(ModelIndex::fromUnsignedInt(0x7fffffff), RowRole).isValid());
}

// A step, a transition and a step, with a jump back in an alternative branch.
class SmallChartTest : public ChartTest {
public:
  void SetUp() override {
    ChartTest::SetUp();
    s0 = step("Start");
    t0 = transition();
    s1 = step("Run");
    t1 = transition();
    s2 = step("End");
    sequence({s0, t0, s1, t1, s2}, true);
    makeModel();
  }
  SFCItemPtr s0, t0, s1, t1, s2;
};

TEST_F(SmallChartTest, ActiveFlagsFollowOnlyStepsAndClearOnReturnToEditing) {
  QSignalSpy spy(model.get(), &Model::dataChanged);
  model->setData(indexOf(t0), true, ActiveRole);
  EXPECT_EQ(0, spy.count()) << "a transition neither changes nor signals";
  EXPECT_FALSE(model->data(indexOf(t0), ActiveRole).toBool());

  model->setData(indexOf(s1), true, ActiveRole);
  EXPECT_TRUE(model->data(indexOf(s1), ActiveRole).toBool());
  // This clears the flags on the items but not the model's own set of active steps, from which the
  // next layout pass sets them again.
  model->setData(ModelIndex::null, false, ActiveRole);
  EXPECT_FALSE(model->data(indexOf(s1), ActiveRole).toBool());
  model->layoutChanged();
  EXPECT_TRUE(model->data(indexOf(s1), ActiveRole).toBool()) << "the active set was kept";

  model->setData(ModelIndex::null, true, ActiveRole);
  EXPECT_TRUE(model->data(indexOf(t0), ActiveRole).toBool()) << "the null index sets every item";
  // Going through run mode and back to editing clears both the flags and the set. The layout pass
  // further down proves the latter, as a step left in the set would become active again.
  project.setMode(canvo::project::Project::RunMode);
  project.setMode(canvo::project::Project::EditMode);
  for (const auto& item : model->items()) {
    EXPECT_FALSE(model->data(item->index(), ActiveRole).toBool());
  }
  model->layoutChanged();
  EXPECT_FALSE(model->data(indexOf(s1), ActiveRole).toBool()) << "the active set was cleared";
  // An index that left the model is ignored.
  model->setData(ModelIndex::fromUnsignedInt(0x7ffffff0), true, ActiveRole);
}

TEST_F(SmallChartTest, LayoutPassAnnouncesEveryReachableItemOnceInOrder) {
  QSignalSpy cleared(model.get(), &Model::clearItems);
  QSignalSpy spy(model.get(), &Model::modelChanged);
  model->layoutChanged();
  EXPECT_EQ(1, cleared.count());
  std::vector<SFCItemPtr> order{s0, t0, s1, t1, s2};
  // Five items with two signals each: item i sends ItemAddedRole at position 2 * i and
  // LayoutChangedRole right after it. For s1, i is 2, so its signals are at 4 and 5. The index is
  // argument 1 and the role argument 2.
  ASSERT_EQ(10, spy.count());
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(indexOf(order[i]), spy.at(int(2 * i)).at(1).value<ModelIndex>());
    EXPECT_EQ(ItemAddedRole, spy.at(int(2 * i)).at(2).toInt());
    EXPECT_EQ(LayoutChangedRole, spy.at(int(2 * i + 1)).at(2).toInt());
  }
  for (const auto& element : order) {
    EXPECT_EQ(0, role(element, ColumnRole));
    EXPECT_EQ(1, role(element, DrawWidthRole));
    EXPECT_EQ(1, role(element, DrawHeightRole));
  }
  EXPECT_EQ(2, role(s1, RowRole));
  EXPECT_EQ(QList<QVariant>({indexOf(t0).toUnsignedInt()}), model->data(indexOf(s0), ChildrenRole).toList());
  EXPECT_EQ(QList<QVariant>({indexOf(s0).toUnsignedInt()}), model->data(indexOf(t0), ParentsRole).toList());
  EXPECT_TRUE(model->data(indexOf(s2), ChildrenRole).toList().isEmpty());
  EXPECT_EQ(ModelItem::Step, role(s1, ItemTypeRole));
  EXPECT_EQ(ModelItem::Transition, role(t1, ItemTypeRole));
  EXPECT_FALSE(model->data(indexOf(s1), JumpDestinationsRole).isValid()) << "a step has no destinations";
  EXPECT_TRUE(ModelItem::lessThan(itemOf(s0).get(), itemOf(t0).get()));
  EXPECT_FALSE(ModelItem::lessThan(itemOf(t1).get(), itemOf(t0).get()));
}

TEST_F(SmallChartTest, PushUndoActionStacksOnlyChartCommands) {
  struct Counting : QUndoCommand {
    // The counter belongs to the test and not to the command, so it can be read whatever became of
    // the command after the push. It has to outlive the last redo().
    Counting(int id, int* runs) : _id(id), _runs(runs) {}
    int id() const override { return _id; }
    void redo() override { ++*_runs; }
    int _id;
    int* _runs;
  };
  // Commands with these ids are carried out once but leave the stack as it was, so they cannot be
  // undone from it. -1 is what QUndoCommand::id() returns unless it is overridden.
  for (int id : {40, 7, -1, 42}) {
    int runs = 0;
    const int before = project.undoStack()->count();
    model->pushUndoAction(new Counting(id, &runs));
    EXPECT_EQ(1, runs) << id;
    EXPECT_EQ(before, project.undoStack()->count()) << id;
  }
  int runs = 0;
  model->pushUndoAction(new Counting(37, &runs));
  EXPECT_EQ(1, runs);
  EXPECT_EQ(1, project.undoStack()->count());
}

TEST_F(SmallChartTest, ConditionsThatDoNotParseAreLoggedAndMarked) {
  editortest::LogCapture log;
  // The text is stored even though it does not parse, and the item is marked as invalid. The
  // message names the step in front of the transition, which tells a reader of the log where to
  // look, and counts columns from 1: the third bracket stands at column 3.
  model->setData(indexOf(t0), "(((", ConditionRole);
  EXPECT_FALSE(model->data(indexOf(t0), ConditionValidRole).toBool());
  EXPECT_TRUE(log.contains(
      "Transition after step \"Start\", condition \"(((\": Expected a condition after \"(\" at column 3."));
  EXPECT_EQ("(((", model->data(indexOf(t0), ConditionRole).toString().toStdString());
  // An unknown name is no slip of the grammar: it is named where it stands.
  model->setData(indexOf(t0), "ready || dst > 1", ConditionRole);
  EXPECT_TRUE(log.contains("Transition after step \"Start\", condition \"ready || dst > 1\": Unknown "
                           "variable \"ready\" at column 1."));
  model->setData(indexOf(t0), "false", ConditionRole);
  EXPECT_TRUE(model->data(indexOf(t0), ConditionValidRole).toBool());
}

TEST_F(SmallChartTest, StepNamesFollowTheNameRule) {
  editortest::LogCapture log;
  // One value for each way to be refused: no text, the name of another step, and the name that a
  // jump shows when it leads to no step. The log is checked for each value, and the old name has
  // to stay.
  for (const char* bad : {"", "End", "TERMINATE"}) {
    model->setData(indexOf(s1), QString(bad), NameRole);
    EXPECT_EQ("Run", model->data(indexOf(s1), NameRole).toString().toStdString()) << bad;
    EXPECT_TRUE(log.contains(std::string("The value \"") + bad + "\" is not acceptable.")) << bad;
  }
  model->setData(indexOf(s1), "Drive", NameRole);
  EXPECT_EQ("Drive", model->data(indexOf(s1), NameRole).toString().toStdString());
  model->setData(indexOf(s1), 2.5, TimeSliceRole);
  EXPECT_DOUBLE_EQ(2.5, model->data(indexOf(s1), TimeSliceRole).toDouble());
}

TEST_F(SmallChartTest, SubprogramByNameMovesTheParentProgramLink) {
  const auto drive = morlin::sdf::Model::create(project.morlinProject().get(), util::XmlString("Drive"));
  project.morlinProject()->addSDFModel(drive);
  model->setData(indexOf(s1), "Drive", SubprogramRole);
  EXPECT_EQ("Drive", model->data(indexOf(s1), SubprogramRole).toString().toStdString());
  model->setData(indexOf(s2), "Drive", SubprogramRole);
  // Both steps run Drive here, so clearing s1 must not drop the link from the diagram to the
  // chart. The link goes when s2, the last one, takes a name that the project does not have.
  model->setData(indexOf(s1), "", SubprogramRole);
  EXPECT_EQ("", model->data(indexOf(s1), SubprogramRole).toString().toStdString());
  EXPECT_EQ(1, std::count(drive->getParentProgramsBegin(), drive->getParentProgramsEnd(), chart.get()))
      << "another step still runs it";
  model->setData(indexOf(s2), "Nothing", SubprogramRole);
  EXPECT_EQ(0, std::count(drive->getParentProgramsBegin(), drive->getParentProgramsEnd(), chart.get()));
}

TEST_F(ModelTest, JumpDestinationsAndTerminate) {
  const SFCItemPtr s0 = step("Start"), t0 = transition(), s1 = step("Work"), t1 = transition();
  const SFCItemPtr par = parallel();
  const SFCItemPtr a = step("A"), ta = transition(), a2 = step("A2"), ta2 = transition(),
                   ja = jump(SFCItemPtr());
  const SFCItemPtr b = step("B"), tb = transition(), jb = jump(SFCItemPtr());
  const SFCItemPtr t2 = transition(), s3 = step("After"), t3 = transition();
  const SFCItemPtr top = jump(s0);
  sequence({s0, t0, s1, t1, par, t2, s3, t3, top}, true);
  branch(par, {a, ta, a2, ta2, ja});
  branch(par, {b, tb, jb});
  boost::dynamic_pointer_cast<morlin::sfc::SFCJump>(ja)->setJumpDestination(a);
  makeModel();
  EXPECT_EQ("A", model->data(indexOf(ja), JumpDestinationRole).toString().toStdString());
  // A jump inside a parallel branch is offered the steps of its own branch: neither B from the
  // sibling branch, nor top-level steps, nor TERMINATE.
  EXPECT_EQ(QStringList({"A", "A2"}), model->data(indexOf(ja), JumpDestinationsRole).toStringList());
  // A, A2 and B are missing at top level, since a jump from outside must not lead into a parallel
  // branch. TERMINATE comes last.
  EXPECT_EQ(QStringList({"Start", "Work", "After", "TERMINATE"}),
            model->data(indexOf(top), JumpDestinationsRole).toStringList());
  // No text, the reserved name and an unknown name have the same effect: the jump shows TERMINATE
  // afterwards.
  for (const char* to : {"", "TERMINATE", "Nowhere"}) {
    model->setData(indexOf(top), QString(to), JumpDestinationRole);
    EXPECT_EQ("TERMINATE", model->data(indexOf(top), NameRole).toString().toStdString()) << to;
  }
  // Steps that left the chart keep their items but are not offered.
  chart->removeItem(s3);
  EXPECT_EQ(QStringList({"Start", "Work", "TERMINATE"}),
            model->data(indexOf(top), JumpDestinationsRole).toStringList());
  EXPECT_TRUE(itemOf(s3)) << "the model keeps the item for an undo";
  model->setData(indexOf(top), "Work", JumpDestinationRole);
  EXPECT_EQ("Work", model->data(indexOf(top), JumpDestinationRole).toString().toStdString());
  model->layoutChanged();
  EXPECT_EQ(2, role(ja, DrawHeightRole)) << "a jump into a parallel close is two rows high";
}

// The layout table: each fixture is a chart and the expected cells of its elements.
struct Cell {
  int row, col, width, height;
};
struct LayoutCase {
  const char* name;
  // Wires the chart through the helpers of the running test and enters in the map each element
  // that expected or bars refers to by name.
  std::function<void(ChartTest&, std::map<std::string, SFCItemPtr>&)> build;
  std::map<std::string, Cell> expected;
  /// Opening and closing bars: element name, row, column, draw width (-1: not checked).
  std::vector<std::tuple<std::string, bool, int, int, int>> bars;
};

// ChartTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LayoutTest : public ChartTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, CellsAndDrawSizes) {
  std::map<std::string, SFCItemPtr> e;
  GetParam().build(*this, e);
  makeModel();
  model->layoutChanged();
  for (const auto& expected : GetParam().expected) {
    const SFCItemPtr element = e.at(expected.first);
    EXPECT_EQ(expected.second.row, role(element, RowRole)) << expected.first;
    EXPECT_EQ(expected.second.col, role(element, ColumnRole)) << expected.first;
    EXPECT_EQ(expected.second.width, role(element, DrawWidthRole)) << expected.first;
    EXPECT_EQ(expected.second.height, role(element, DrawHeightRole)) << expected.first;
  }
  for (const auto& bar : GetParam().bars) {
    const SFCItemPtr element = e.at(std::get<0>(bar));
    ModelItemPtr item = itemOf(element);
    ASSERT_TRUE(item);
    // The second entry is true for the opening bar, which is the item of the branching element
    // itself. A closing bar is reached from the opening item: its own bar if it has one, else the
    // first one behind it, which may be shared with an enclosing branching.
    if (!std::get<1>(bar)) {
      auto* open = static_cast<OpenItem*>(item.get());
      ModelItem* close = open->ownCloseItem() ? open->ownCloseItem() : open->firstCloseItem();
      ASSERT_TRUE(close) << std::get<0>(bar);
      item = close->getPtr();
    }
    EXPECT_EQ(std::get<2>(bar), model->data(item->index(), RowRole).toInt()) << std::get<0>(bar);
    EXPECT_EQ(std::get<3>(bar), model->data(item->index(), ColumnRole).toInt()) << std::get<0>(bar);
    if (std::get<4>(bar) >= 0) {
      EXPECT_EQ(std::get<4>(bar), model->data(item->index(), DrawWidthRole).toInt()) << std::get<0>(bar);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LayoutTest,
    ::testing::Values(LayoutCase{"StepTransitionStep",
                                 [](ChartTest& c, std::map<std::string, SFCItemPtr>& e) {
                                   e["s0"] = c.step("S0");
                                   e["t0"] = c.transition();
                                   e["s1"] = c.step("S1");
                                   c.sequence({e["s0"], e["t0"], e["s1"]}, true);
                                 },
                                 {{"s0", {0, 0, 1, 1}}, {"t0", {1, 0, 1, 1}}, {"s1", {2, 0, 1, 1}}},
                                 {}},
                      LayoutCase{"ParallelOfTwoSteps",
                                 [](ChartTest& c, std::map<std::string, SFCItemPtr>& e) {
                                   e["s0"] = c.step("S0");
                                   e["t0"] = c.transition();
                                   e["p"] = c.parallel();
                                   e["a"] = c.step("A");
                                   e["b"] = c.step("B");
                                   // s0 takes row 0; t0 and the opening bar share row 1, t0 with
                                   // draw height 0. The two steps lie below in row 2, columns 0
                                   // and 1, and the closing bar in row 3. The bar's draw width of
                                   // 1 is the distance between its first and last column, 1 - 0.
                                   c.sequence({e["s0"], e["t0"], e["p"]}, true);
                                   c.branch(e["p"], {e["a"]});
                                   c.branch(e["p"], {e["b"]});
                                 },
                                 {{"s0", {0, 0, 1, 1}},
                                  {"t0", {1, 0, 1, 0}},
                                  {"a", {2, 0, 1, 1}},
                                  {"b", {2, 1, 1, 1}}},
                                 {std::make_tuple("p", true, 1, 0, 1), std::make_tuple("p", false, 3, 0, 1)}},
                      LayoutCase{"AlternativeBarSharesTheRowOfItsTransitions",
                                 [](ChartTest& c, std::map<std::string, SFCItemPtr>& e) {
                                   e["s0"] = c.step("S0");
                                   e["t0"] = c.transition();
                                   e["s1"] = c.step("S1");
                                   e["a"] = c.alternative();
                                   e["ta"] = c.transition();
                                   e["sa"] = c.step("SA");
                                   e["tb"] = c.transition();
                                   e["sb"] = c.step("SB");
                                   // s0, t0 and s1 fill rows 0 to 2. ta and tb stand in row 3
                                   // together with the opening bar, unlike the steps of a
                                   // parallel, which start one row below it. The steps follow in
                                   // row 4 and the closing bar in row 5.
                                   c.sequence({e["s0"], e["t0"], e["s1"], e["a"]}, true);
                                   c.branch(e["a"], {e["ta"], e["sa"]});
                                   c.branch(e["a"], {e["tb"], e["sb"]});
                                 },
                                 {{"ta", {3, 0, 1, 1}},
                                  {"tb", {3, 1, 1, 1}},
                                  {"sa", {4, 0, 1, 1}},
                                  {"sb", {4, 1, 1, 1}}},
                                 {std::make_tuple("a", true, 3, 0, 1), std::make_tuple("a", false, 5, 0, 1)}},
                      LayoutCase{"NestedAlternativeDrawnAsOneBar",
                                 [](ChartTest& c, std::map<std::string, SFCItemPtr>& e) {
                                   e["s0"] = c.step("S0");
                                   e["t0"] = c.transition();
                                   e["A"] = c.alternative();
                                   e["A2"] = c.alternative();
                                   e["t1"] = c.transition();
                                   e["s1"] = c.step("S1");
                                   e["t2"] = c.transition();
                                   e["s2"] = c.step("S2");
                                   e["t3"] = c.transition();
                                   e["s3"] = c.step("S3");
                                   e["after"] = c.step("After");
                                   // A2 is the whole first branch of A, so both open in row 2, and
                                   // t1, t2 and t3 take columns 0, 1 and 2. The closing bars stay
                                   // apart: A2 closes in row 4 over columns 0 to 1 with width 1, A
                                   // in row 5 over columns 0 to 2 with width 2, and after comes in
                                   // row 6.
                                   c.sequence({e["s0"], e["t0"], e["A"], e["after"]}, true);
                                   c.branch(e["A"], {e["A2"]});
                                   c.branch(e["A"], {e["t3"], e["s3"]});
                                   c.branch(e["A2"], {e["t1"], e["s1"]});
                                   c.branch(e["A2"], {e["t2"], e["s2"]});
                                 },
                                 {{"t1", {2, 0, 1, 1}},
                                  {"t2", {2, 1, 1, 1}},
                                  {"t3", {2, 2, 1, 1}},
                                  {"s1", {3, 0, 1, 1}},
                                  {"s2", {3, 1, 1, 1}},
                                  {"s3", {3, 2, 1, 1}},
                                  {"after", {6, 0, 1, 1}}},
                                 {std::make_tuple("A", true, 2, 0, 2), std::make_tuple("A", false, 5, 0, 2),
                                  std::make_tuple("A2", false, 4, 0, 1)}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(ModelTest, NestedAlternativeOpeningItemLeavesTheIndex) {
  const SFCItemPtr s0 = step("S0"), t0 = transition(), A = alternative(), A2 = alternative();
  const SFCItemPtr t1 = transition(), s1 = step("S1"), t2 = transition(), s2 = step("S2"), t3 = transition(),
                   s3 = step("S3");
  sequence({s0, t0, A}, true);
  branch(A, {A2});
  branch(A, {t3, s3});
  branch(A2, {t1, s1});
  branch(A2, {t2, s2});
  makeModel();
  // The item of A2 still exists and is found through its element, but its index no longer leads to
  // it.
  EXPECT_FALSE(model->item(itemOf(A2)->index())) << "merged into the outer bar";
  EXPECT_EQ(3, itemOf(A)->numChildren());
  EXPECT_EQ(ModelItem::AlternativeBranchOpen, role(A, ItemTypeRole));
}

TEST_F(ModelTest, RemovingAnElementAndPuttingItBackKeepsItsIndex) {
  const SFCItemPtr s0 = step("S0"), t0 = transition(), s1 = step("S1"), t1 = transition(), s2 = step("S2");
  sequence({s0, t0, s1, t1, s2}, true);
  makeModel();
  // Undoing a removal puts the same element back, so its item has to return under the same index,
  // or indexes held from before would point nowhere.
  const ModelIndex before = indexOf(s1);
  QSignalSpy spy(model.get(), &Model::dataChanged);
  chart->removeItem(s1);
  EXPECT_FALSE(model->item(before));
  ASSERT_GE(spy.count(), 1);
  EXPECT_EQ(ItemRemovedRole, spy.at(0).at(1).toInt());
  t0->insertAfter(s1);
  EXPECT_EQ(before, indexOf(s1));
  EXPECT_TRUE(model->item(before));
  model->layoutChanged();
  EXPECT_EQ(2, role(s1, RowRole));
  EXPECT_EQ(3, role(t1, RowRole));
}

TEST_F(ModelTest, BrokenChartsBuildAndAnswerEveryRole) {
  // A branching with one branch, a branch of only a branching, two transitions in a row, a jump
  // before the end and a destination that is no step.
  const SFCItemPtr s0 = step("S0"), t0 = transition(), t1 = transition(), A = alternative(), P = parallel();
  const SFCItemPtr t2 = transition(), j = jump(t0), s1 = step("S1");
  sequence({s0, t0, t1, A, j, s1}, true);
  branch(A, {P});
  branch(P, {t2});
  makeModel();
  model->layoutChanged();
  for (const auto& item : model->items()) {
    // What matters is that each call returns, not its value. The loop covers the role numbers from
    // 0 up to and including ProtectionRole, so a role numbered above that would go untested.
    for (int r = 0; r <= ProtectionRole; ++r) {
      model->data(item->index(), r);
    }
  }
}

} // namespace
