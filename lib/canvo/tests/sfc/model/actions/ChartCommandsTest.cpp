// The structural chart commands on one chart with every kind of element: admission, the chart
// they leave, and do/undo/redo against snapshots of the chart and of the model.
#include <functional>
#include <map>
#include <memory>

#include <QCoreApplication>
#include <QSettings>
#include <QTranslator>
#include <QSignalSpy>
#include <QUndoStack>

#include "../ChartFixture.h"
#include "canvo/sfc/model/actions/InsertBranch.h"
#include "canvo/sfc/model/actions/InsertJump.h"
#include "canvo/sfc/model/actions/InsertStepTransition.h"
#include "canvo/sfc/model/actions/RemoveItem.h"
#include "morlin/sdf/model/Model.h"

using namespace charttest;
using namespace canvo::sfc::model;
using namespace canvo::sfc::model::actions;

namespace {

// Runs the commands that change a chart's structure and holds the result against the chart written
// as text and against snapshots of chart and model. A Kind names a command with its side;
// allowed() asks whether a selection admits it, make() builds it, and pushUndoAction() carries it
// out. structure() and checkGraph() look at the chart and the item graph afterwards. Derived
// fixtures reuse these helpers on charts of their own. Undo has to bring back the same elements
// and indexes, because the map of names and collected selections outlive the commands.
enum Kind { StepBefore, StepAfter, AltLeft, AltRight, ParLeft, ParRight, Jump, Remove, RemoveBranch };

/// s0 t0 s1 t1 A(ta1 sa1 ta2 | tb1 sb1 tb2) s2 t2 P(p1 tp1 p2 | q1) t3 s3 t4 J>s0
class BigChartTest : public ChartTest {
public:
  void SetUp() override {
    ChartTest::SetUp();
    for (const char* name : {"s0", "s1", "sa1", "sb1", "s2", "p1", "p2", "q1", "s3"}) {
      // Each step carries its map key as its name too, so setData() with a step name and select()
      // with a key speak of the same element.
      e[name] = step(name);
    }
    for (const char* name : {"t0", "t1", "ta1", "ta2", "tb1", "tb2", "t2", "tp1", "t3", "t4"}) {
      e[name] = transition();
    }
    e["A"] = alternative();
    e["P"] = parallel();
    e["J"] = jump(e["s0"]);
    sequence({e["s0"], e["t0"], e["s1"], e["t1"], e["A"], e["s2"], e["t2"], e["P"], e["t3"], e["s3"], e["t4"],
              e["J"]},
             true);
    branch(e["A"], {e["ta1"], e["sa1"], e["ta2"]});
    branch(e["A"], {e["tb1"], e["sb1"], e["tb2"]});
    branch(e["P"], {e["p1"], e["tp1"], e["p2"]});
    branch(e["P"], {e["q1"]});
    makeModel();
    model->layoutChanged();
  }

  /// The chart in element names; new steps "+S", new transitions "+T", jumps "J>destination".
  std::string structure() const {
    std::string out;
    describe(chart->getRootItem(), out);
    return out;
  }

  // Keeps the order of names, which matters where two index lists are compared. at() throws for a
  // name that was never entered, while e[name] would add an empty pointer.
  QList<ModelIndex> select(const std::vector<std::string>& names) const {
    QList<ModelIndex> result;
    for (const auto& name : names) {
      result.append(indexOf(e.at(name)));
    }
    return result;
  }

  // Left and right share one check, as the side has no say in whether a branch can be inserted.
  // The project's mode counts as well: DoUndoRedo expects a refusal in debug mode for selections
  // that are admitted in edit mode.
  bool allowed(Kind kind, const QList<ModelIndex>& s) const {
    switch (kind) {
    case StepBefore:
      return InsertStepTransition::isActionAllowed(model.get(), s, InsertStepTransition::Before);
    case StepAfter:
      return InsertStepTransition::isActionAllowed(model.get(), s, InsertStepTransition::After);
    case AltLeft:
    case AltRight:
      return InsertAlternativeBranch::isActionAllowed(model.get(), s);
    case ParLeft:
    case ParRight:
      return InsertParallelBranch::isActionAllowed(model.get(), s);
    case Jump:
      return InsertJump::isActionAllowed(model.get(), s);
    case Remove:
      return RemoveItem::isActionAllowed(model.get(), s, false);
    case RemoveBranch:
      return RemoveItem::isActionAllowed(model.get(), s, true);
    }
    return false;
  }

  // Only builds the command; the change happens when it is pushed. The caller has to hand the
  // result on or delete it: most tests give it to pushUndoAction(), while CommandTexts holds it in
  // a unique_ptr.
  QUndoCommand* make(Kind kind, const QList<ModelIndex>& s) const {
    switch (kind) {
    case StepBefore:
      return new InsertStepTransition(model.get(), s, InsertStepTransition::Before);
    case StepAfter:
      return new InsertStepTransition(model.get(), s, InsertStepTransition::After);
    case AltLeft:
      return new InsertAlternativeBranch(model.get(), s, InsertBranch::Left);
    case AltRight:
      return new InsertAlternativeBranch(model.get(), s, InsertBranch::Right);
    case ParLeft:
      return new InsertParallelBranch(model.get(), s, InsertBranch::Left);
    case ParRight:
      return new InsertParallelBranch(model.get(), s, InsertBranch::Right);
    case Jump:
      return new InsertJump(model.get(), s);
    case Remove:
      return new RemoveItem(model.get(), s, false);
    case RemoveBranch:
      return new RemoveItem(model.get(), s, true);
    }
    return nullptr;
  }

  /// Every reachable element has its item in the index, and the item graph's links agree.
  void checkGraph() const {
    std::vector<morlin::sfc::SFCSimplePtr> steps;
    morlin::sfc::Model::getSFCSimplesRec(chart->getRootItem(), steps, true);
    for (const auto& s : steps) {
      const ModelItemPtr item = itemOf(s);
      ASSERT_TRUE(item);
      EXPECT_TRUE(model->item(item->index())) << s->getName().toStdString();
    }
    // A link has to be known at both ends: each child must find the item among its parents, and
    // each parent must find it among its children. A link kept at one end only makes one of the
    // two searches return a negative position.
    for (const auto& item : model->items()) {
      for (const auto& child : item->children()) {
        EXPECT_GE(child->parentIndex(item.get()), 0);
      }
      for (auto* parent : item->parents()) {
        EXPECT_GE(parent->childIndex(item.get()), 0);
      }
    }
  }

  // Elements by name. Holding them here keeps those that a command has taken out, so they are
  // still recognised when undo puts them back.
  std::map<std::string, SFCItemPtr> e;

private:
  // Goes by identity and not by the step's name, so a step that a command has made shows as +S
  // whatever it is called. Anything else that is not in the map shows as +T; describe() handles
  // jumps and branchings itself before it comes here.
  std::string nameOf(const SFCItemPtr& item) const {
    for (const auto& entry : e) {
      if (entry.second == item) {
        return entry.first;
      }
    }
    return boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(item) ? "+S" : "+T";
  }
  // Writes one level from left to right and calls itself for each branch start. A parallel with
  // the branches p1 tp1 p2 and q1 comes out as P(p1 tp1 p2|q1). Separators are written in front of
  // an element or branch other than the first, so a level neither begins nor ends with one.
  void describe(SFCItemPtr item, std::string& out) const {
    bool firstOne = true;
    for (; item; item = item->getNext()) {
      out += firstOne ? "" : " ";
      firstOne = false;
      if (const auto jump = boost::dynamic_pointer_cast<morlin::sfc::SFCJump>(item)) {
        out += "J>" + (jump->getJumpDestination() ? nameOf(jump->getJumpDestination()) : std::string("END"));
      } else if (const auto complex = boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(item)) {
        out += boost::dynamic_pointer_cast<morlin::sfc::SFCParallel>(item) ? "P(" : "A(";
        for (auto it = complex->getStartItemsBegin(); it != complex->getStartItemsEnd(); ++it) {
          out += it == complex->getStartItemsBegin() ? "" : "|";
          describe(*it, out);
        }
        out += ")";
      } else {
        out += nameOf(item);
      }
    }
  }
};

struct CommandCase {
  const char* name;
  Kind kind;
  std::vector<std::string> selection;
  /// The chart afterwards; empty when the command is refused.
  const char* after;
};

class ChartCommandTest : public BigChartTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(ChartCommandTest, DoUndoRedo) {
  const CommandCase& c = GetParam();
  const QList<ModelIndex> selection = select(c.selection);
  const std::string base = structure();
  // Guards the table below, whose expected charts are written as changes to this one.
  ASSERT_EQ("s0 t0 s1 t1 A(ta1 sa1 ta2|tb1 sb1 tb2) s2 t2 P(p1 tp1 p2|q1) t3 s3 t4 J>s0", base);
  const bool expected = std::string(c.after) != "";
  ASSERT_EQ(expected, allowed(c.kind, selection));
  // The switch to debug mode and back comes before the snapshots, so that whatever a mode change
  // does to the items is not put down to the command.
  project.setMode(canvo::project::Project::DebugMode);
  EXPECT_FALSE(allowed(c.kind, selection)) << "nothing is offered in mode 0";
  project.setMode(canvo::project::Project::EditMode);
  if (!expected) {
    return;
  }
  const std::string chartBefore = chartSnapshot();
  const std::string modelBefore = modelSnapshot();
  model->pushUndoAction(make(c.kind, selection));
  EXPECT_EQ(c.after, structure());
  checkGraph();
  const std::string chartAfter = chartSnapshot();
  const std::string modelAfter = modelSnapshot();
  // The second round runs the same command object again after a redo, which shows up state that
  // the first undo or redo has used up.
  for (int round = 0; round < 2; ++round) {
    project.undoStack()->undo();
    EXPECT_EQ(base, structure());
    EXPECT_EQ(chartBefore, chartSnapshot());
    EXPECT_EQ(modelBefore, modelSnapshot());
    checkGraph();
    project.undoStack()->redo();
    EXPECT_EQ(chartAfter, chartSnapshot());
    EXPECT_EQ(modelAfter, modelSnapshot());
    checkGraph();
  }
}

const char* const Refused = "";

// An inserted step comes with a transition: behind s1 the pair goes after t1, giving s1 t1 +S +T.
// Removal works in pairs too: p2 takes tp1 with it and leaves P(p1|q1). A new branch holds one
// element, +T in an alternative and +S in a parallel. A branching left with one branch is
// dissolved, so taking out q1 puts p1 tp1 p2 straight between t2 and t3.
INSTANTIATE_TEST_SUITE_P(
    Commands, ChartCommandTest,
    ::testing::Values(
        CommandCase{"StepAfterStepGoesBehindItsTransition",
                    StepAfter,
                    {"s1"},
                    "s0 t0 s1 t1 +S +T A(ta1 sa1 ta2|tb1 sb1 tb2) s2 t2 P(p1 tp1 p2|q1) t3 s3 t4 J>s0"},
        CommandCase{"StepBeforeStep",
                    StepBefore,
                    {"s3"},
                    "s0 t0 s1 t1 A(ta1 sa1 ta2|tb1 sb1 tb2) s2 t2 P(p1 tp1 p2|q1) t3 +S +T s3 t4 J>s0"},
        CommandCase{"StepBeforeABranchStartStartsTheBranch",
                    StepBefore,
                    {"q1"},
                    "s0 t0 s1 t1 A(ta1 sa1 ta2|tb1 sb1 tb2) s2 t2 P(p1 tp1 p2|+S +T q1) t3 s3 t4 J>s0"},
        CommandCase{"StepBeforeJump",
                    StepBefore,
                    {"J"},
                    "s0 t0 s1 t1 A(ta1 sa1 ta2|tb1 sb1 tb2) s2 t2 P(p1 tp1 p2|q1) t3 s3 t4 +S +T J>s0"},
        CommandCase{"StepBeforeTransitionAfterABranching", StepBefore, {"t3"}, Refused},
        CommandCase{"StepAfterJump", StepAfter, {"J"}, Refused},
        CommandCase{"AlternativeAroundOneTransition",
                    AltLeft,
                    {"t0"},
                    "s0 A(+T|t0) s1 t1 A(ta1 sa1 ta2|tb1 sb1 tb2) s2 t2 P(p1 tp1 p2|q1) t3 s3 t4 J>s0"},
        CommandCase{"AlternativeAroundARange",
                    AltRight,
                    {"t3", "s3", "t4"},
                    "s0 t0 s1 t1 A(ta1 sa1 ta2|tb1 sb1 tb2) s2 t2 P(p1 tp1 p2|q1) A(t3 s3 t4|+T) J>s0"},
        CommandCase{"AlternativeBesideAWholeBranch",
                    AltRight,
                    {"ta1", "sa1", "ta2"},
                    "s0 t0 s1 t1 A(ta1 sa1 ta2|+T|tb1 sb1 tb2) s2 t2 P(p1 tp1 p2|q1) t3 s3 t4 J>s0"},
        CommandCase{"AlternativeAcrossSiblingBranches", AltLeft, {"ta1", "tb1", "tb2"}, Refused},
        CommandCase{"ParallelAtABranchStart",
                    ParLeft,
                    {"p1"},
                    "s0 t0 s1 t1 A(ta1 sa1 ta2|tb1 sb1 tb2) s2 t2 P(P(+S|p1) tp1 p2|q1) t3 s3 t4 J>s0"},
        CommandCase{"ParallelAroundABranching",
                    ParRight,
                    {"s2", "s3"},
                    "s0 t0 s1 t1 A(ta1 sa1 ta2|tb1 sb1 tb2) P(s2 t2 P(p1 tp1 p2|q1) t3 s3|+S) t4 J>s0"},
        CommandCase{"ParallelBesideAWholeBranch",
                    ParLeft,
                    {"q1"},
                    "s0 t0 s1 t1 A(ta1 sa1 ta2|tb1 sb1 tb2) s2 t2 P(p1 tp1 p2|+S|q1) t3 s3 t4 J>s0"},
        CommandCase{"JumpAtTheEndOfAnAlternativeBranch",
                    Jump,
                    {"sa1"},
                    "s0 t0 s1 t1 A(ta1 sa1 ta2 J>s0|tb1 sb1 tb2) s2 t2 P(p1 tp1 p2|q1) t3 s3 t4 J>s0"},
        CommandCase{"JumpBehindAStepGetsATransition",
                    Jump,
                    {"tp1"},
                    "s0 t0 s1 t1 A(ta1 sa1 ta2|tb1 sb1 tb2) s2 t2 P(p1 tp1 p2 +T J>p1|q1) t3 s3 t4 J>s0"},
        CommandCase{"JumpAtTopLevel", Jump, {"s1"}, Refused},
        CommandCase{"RemoveTransitionAfterTheInitialStep",
                    Remove,
                    {"t0"},
                    "s0 t1 A(ta1 sa1 ta2|tb1 sb1 tb2) s2 t2 P(p1 tp1 p2|q1) t3 s3 t4 J>s0"},
        CommandCase{"RemoveStepWithItsTransition",
                    Remove,
                    {"s3"},
                    "s0 t0 s1 t1 A(ta1 sa1 ta2|tb1 sb1 tb2) s2 t2 P(p1 tp1 p2|q1) t3 J>s0"},
        CommandCase{"RemoveLastStepOfAParallelBranch",
                    Remove,
                    {"p2"},
                    "s0 t0 s1 t1 A(ta1 sa1 ta2|tb1 sb1 tb2) s2 t2 P(p1|q1) t3 s3 t4 J>s0"},
        CommandCase{"RemoveOnlyStepOfAParallelBranchDissolvesIt",
                    Remove,
                    {"q1"},
                    "s0 t0 s1 t1 A(ta1 sa1 ta2|tb1 sb1 tb2) s2 t2 p1 tp1 p2 t3 s3 t4 J>s0"},
        CommandCase{"RemoveWholeBranchDissolvesATwoBranchAlternative",
                    RemoveBranch,
                    {"sb1"},
                    "s0 t0 s1 t1 ta1 sa1 ta2 s2 t2 P(p1 tp1 p2|q1) t3 s3 t4 J>s0"},
        CommandCase{"RemoveTopLevelJump", Remove, {"J"}, Refused},
        CommandCase{"RemoveInitialStep", Remove, {"s0"}, Refused},
        CommandCase{"RemoveBranchingBar", Remove, {"A"}, Refused}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST_F(BigChartTest, CommandTexts) {
  QSettings().setValue("Models/SDF/DefaultTimeSlice", 0.01);
  // The commands here are never pushed, so the unique_ptr frees them and the chart stays as it was
  // for the next text.
  EXPECT_EQ("Insert branch (left).",
            std::unique_ptr<QUndoCommand>(make(AltLeft, select({"t0"})))->text().toStdString());
  EXPECT_EQ("Insert branch (right).",
            std::unique_ptr<QUndoCommand>(make(ParRight, select({"s1"})))->text().toStdString());
  EXPECT_EQ("Insert jump (at end of branch).",
            std::unique_ptr<QUndoCommand>(make(Jump, select({"sa1"})))->text().toStdString());
  EXPECT_EQ("Remove item.",
            std::unique_ptr<QUndoCommand>(make(Remove, select({"s1"})))->text().toStdString());
  QTranslator translator;
  ASSERT_TRUE(translator.load(QStringLiteral(EDITOR_TRANSLATIONS_DIR "/canvo_de.qm")));
  QCoreApplication::installTranslator(&translator);
  // New commands are built after the translator is installed, so their texts come out in German
  // whether they are fetched when the command is built or when text() is called.
  EXPECT_EQ("Zweig einfügen (links).",
            std::unique_ptr<QUndoCommand>(make(AltLeft, select({"t0"})))->text().toStdString());
  EXPECT_EQ("Zweig einfügen (rechts).",
            std::unique_ptr<QUndoCommand>(make(ParRight, select({"s1"})))->text().toStdString());
  EXPECT_EQ("Schritt und Transition einfügen (davor).",
            std::unique_ptr<QUndoCommand>(make(StepBefore, select({"s1"})))->text().toStdString());
  EXPECT_EQ("Schritt und Transition einfügen (danach).",
            std::unique_ptr<QUndoCommand>(make(StepAfter, select({"s1"})))->text().toStdString());
  EXPECT_EQ("Sprung einfügen (am Ende des Zweigs).",
            std::unique_ptr<QUndoCommand>(make(Jump, select({"sa1"})))->text().toStdString());
  EXPECT_EQ("Element entfernen.",
            std::unique_ptr<QUndoCommand>(make(Remove, select({"s1"})))->text().toStdString());
  // The model was made before the translator was installed, so this name has to be translated at
  // the time of the call and not stored in English.
  EXPECT_EQ("Hauptprogramm", model->data(ModelIndex::null, NameRole).toString().toStdString());
  QCoreApplication::removeTranslator(&translator);
}

TEST_F(BigChartTest, AJumpWhoseDestinationIsRemovedLeadsBackAfterUndo) {
  model->setData(indexOf(e["J"]), "s3", JumpDestinationRole);
  model->pushUndoAction(make(Remove, select({"s3"})));
  // s3 goes together with t4, and the jump that led to s3 falls back to s0, the first step.
  EXPECT_EQ("s0 t0 s1 t1 A(ta1 sa1 ta2|tb1 sb1 tb2) s2 t2 P(p1 tp1 p2|q1) t3 J>s0", structure());
  // Undo must restore the destination besides the elements, since the jump itself stayed in the
  // chart and was only redirected.
  project.undoStack()->undo();
  EXPECT_EQ("s0 t0 s1 t1 A(ta1 sa1 ta2|tb1 sb1 tb2) s2 t2 P(p1 tp1 p2|q1) t3 s3 t4 J>s3", structure());
}

TEST_F(BigChartTest, WrappingARangeKeepsJumpsIntoIt) {
  model->setData(indexOf(e["J"]), "s3", JumpDestinationRole);
  model->pushUndoAction(make(AltRight, select({"t3", "s3", "t4"})));
  // The alternative is put around the same elements and does not copy them, and a jump may lead
  // into an alternative branch, so the destination still holds.
  EXPECT_EQ("s0 t0 s1 t1 A(ta1 sa1 ta2|tb1 sb1 tb2) s2 t2 P(p1 tp1 p2|q1) A(t3 s3 t4|+T) J>s3", structure());
  // A jump may not lead into a parallel branch it is not in: it falls back to its root step.
  model->pushUndoAction(make(ParLeft, select({"s2", "s3"})));
  // s3 now lies inside the new alternative while s2 is outside it, so the range is widened to the
  // whole alternative, t4 included. In the table above the same selection stops at s3.
  EXPECT_EQ("s0 t0 s1 t1 A(ta1 sa1 ta2|tb1 sb1 tb2) P(+S|s2 t2 P(p1 tp1 p2|q1) A(t3 s3 t4|+T)) J>s0",
            structure());
  // The two commands are undone in reverse order. The destination s3, lost with the second
  // command, has to return as well.
  project.undoStack()->undo();
  project.undoStack()->undo();
  EXPECT_EQ("s0 t0 s1 t1 A(ta1 sa1 ta2|tb1 sb1 tb2) s2 t2 P(p1 tp1 p2|q1) t3 s3 t4 J>s3", structure());
}

TEST_F(BigChartTest, StepsARemovalTakesOut) {
  // Nothing is pushed here, so the cases share one chart. The answers follow from the pairing of
  // steps and transitions: t0 stands behind the initial step, which has to stay, so s1 goes with
  // it, while t4 takes the step in front of it, s3.
  const struct {
    std::vector<std::string> selection;
    bool whole;
    std::vector<std::string> steps;
  } cases[] = {{{"t0"}, false, {"s1"}},
               {{"s3"}, false, {"s3"}},
               {{"sb1"}, true, {"sb1"}},
               {{"q1"}, false, {"q1"}},
               {{"t4"}, false, {"s3"}}};
  for (const auto& c : cases) {
    QList<ModelIndex> steps;
    EXPECT_TRUE(RemoveItem::willRemoveStepItems(model.get(), select(c.selection), &steps, c.whole));
    QList<ModelIndex> expected;
    for (const auto& name : c.steps) {
      expected.append(indexOf(e[name]));
    }
    EXPECT_EQ(expected, steps) << c.selection.front();
  }
}

TEST_F(ChartTest, SmallestChartAllowsNoRemoval) {
  const SFCItemPtr s0 = step("s0"), t0 = transition(), j = jump(s0);
  sequence({s0, t0, j}, true);
  makeModel();
  // s0 is the initial step and the chart has no further step, so each element is refused, alone as
  // well as with its branch.
  for (const auto& element : {s0, t0, j}) {
    EXPECT_FALSE(RemoveItem::isActionAllowed(model.get(), {indexOf(element)}, false));
    EXPECT_FALSE(RemoveItem::isActionAllowed(model.get(), {indexOf(element)}, true));
  }
}

TEST_F(ChartTest, NestedAlternativeAtTheEndOfABranchTakesTheBranchsPlace) {
  // s0 t0 s1 A(ta sa A2(tx sx tx2|ty sy ty2) | tb sb tb2) s2
  std::map<std::string, SFCItemPtr> e;
  for (const char* name : {"s0", "s1", "sa", "sx", "sy", "sb", "s2"}) {
    e[name] = step(name);
  }
  for (const char* name : {"t0", "ta", "tx", "tx2", "ty", "ty2", "tb", "tb2"}) {
    e[name] = transition();
  }
  e["A"] = alternative();
  e["A2"] = alternative();
  sequence({e["s0"], e["t0"], e["s1"], e["A"], e["s2"]}, true);
  branch(e["A"], {e["ta"], e["sa"], e["A2"]});
  branch(e["A"], {e["tb"], e["sb"], e["tb2"]});
  branch(e["A2"], {e["tx"], e["sx"], e["tx2"]});
  branch(e["A2"], {e["ty"], e["sy"], e["ty2"]});
  makeModel();
  model->layoutChanged();
  const std::string chartBefore = chartSnapshot();
  const std::string modelBefore = modelSnapshot();
  // sa goes with ta, the transition before it, because A2 and not a transition follows. That
  // leaves A2 as the only element of its branch, and its two branches move up into A.
  ASSERT_TRUE(RemoveItem::isActionAllowed(model.get(), {indexOf(e["sa"])}, false));
  model->pushUndoAction(new RemoveItem(model.get(), {indexOf(e["sa"])}, false));
  auto* outer = dynamic_cast<morlin::sfc::SFCComplex*>(e["A"].get());
  // Two branches come from A2, in their old order, and that of tb follows. ASSERT keeps the reads
  // by position below within range.
  ASSERT_EQ(3u, outer->getNumBranches());
  EXPECT_EQ(e["tx"], outer->getStartItem(0));
  EXPECT_EQ(e["ty"], outer->getStartItem(1));
  EXPECT_EQ(e["tb"], outer->getStartItem(2));
  const std::string chartAfter = chartSnapshot();
  project.undoStack()->undo();
  EXPECT_EQ(chartBefore, chartSnapshot());
  EXPECT_EQ(modelBefore, modelSnapshot());
  project.undoStack()->redo();
  EXPECT_EQ(chartAfter, chartSnapshot());
}

} // namespace

namespace {

TEST_F(ChartTest, DissolvingAnAlternativeWhoseOtherBranchIsANestedAlternativeUndoes) {
  std::map<std::string, SFCItemPtr> e;
  for (const char* name : {"s0", "s1", "sa", "sb", "sc", "s2"}) {
    e[name] = step(name);
  }
  for (const char* name : {"t0", "t1", "ta", "ta2", "tb", "tb2", "tc", "tc2"}) {
    e[name] = transition();
  }
  e["A"] = alternative();
  e["A2"] = alternative();
  e["J"] = jump(e["s0"]);
  sequence({e["s0"], e["t0"], e["s1"], e["t1"], e["A"], e["s2"]}, true);
  // A2 is the whole first branch of A, the shape in which the item graph merges a nested
  // alternative. The removal and its undo therefore have to sort out which links belong to which
  // branching.
  branch(e["A"], {e["A2"]});
  branch(e["A"], {e["tc"], e["sc"], e["tc2"]});
  branch(e["A2"], {e["ta"], e["sa"], e["ta2"], e["J"]});
  branch(e["A2"], {e["tb"], e["sb"], e["tb2"]});
  makeModel();
  model->layoutChanged();
  const std::string chartBefore = chartSnapshot();
  const std::string modelBefore = modelSnapshot();
  // With the last argument true, tc2 stands for its whole branch tc sc tc2. Taking that out leaves
  // A with one branch, which holds nothing but A2.
  ASSERT_TRUE(RemoveItem::isActionAllowed(model.get(), {indexOf(e["tc2"])}, true));
  model->pushUndoAction(new RemoveItem(model.get(), {indexOf(e["tc2"])}, true));
  const std::string chartAfter = chartSnapshot();
  const std::string modelAfter = modelSnapshot();
  project.undoStack()->undo();
  EXPECT_EQ(chartBefore, chartSnapshot());
  EXPECT_EQ(modelBefore, modelSnapshot());
  // Only an opening item may lead to several items. A link left over from the state after the
  // removal would show as a second child, for example at t1 in front of the branching.
  for (const auto& item : model->items()) {
    if (!item->isOpenItem()) {
      EXPECT_LE(item->numChildren(), 1) << item->type() << " " << item->index();
    }
  }
  project.undoStack()->redo();
  EXPECT_EQ(chartAfter, chartSnapshot());
  EXPECT_EQ(modelAfter, modelSnapshot());
}

} // namespace

namespace {

// s0 t0 s1 A(ta sa ta2 | tb sb tb2 | tc sc tc2) s2 t2 P(p1 tp p2 tj J>p1 | q1) t3 s3
class RemovalTest : public BigChartTest {
public:
  // Calls ChartTest::SetUp() and skips that of BigChartTest, which would build the big chart first
  // and enter its elements in e.
  void SetUp() override {
    ChartTest::SetUp();
    for (const char* name : {"s0", "s1", "sa", "sb", "sc", "s2", "p1", "p2", "q1", "s3"}) {
      e[name] = step(name);
    }
    for (const char* name : {"t0", "ta", "ta2", "tb", "tb2", "tc", "tc2", "t2", "tp", "tj", "t3"}) {
      e[name] = transition();
    }
    e["A"] = alternative();
    e["P"] = parallel();
    e["J"] = jump(e["p1"]);
    sequence({e["s0"], e["t0"], e["s1"], e["A"], e["s2"], e["t2"], e["P"], e["t3"], e["s3"]}, true);
    branch(e["A"], {e["ta"], e["sa"], e["ta2"]});
    branch(e["A"], {e["tb"], e["sb"], e["tb2"]});
    branch(e["A"], {e["tc"], e["sc"], e["tc2"]});
    branch(e["P"], {e["p1"], e["tp"], e["p2"], e["tj"], e["J"]});
    branch(e["P"], {e["q1"]});
    makeModel();
    model->layoutChanged();
  }
};

TEST_F(RemovalTest, EdgeCasesUndoToTheSameChart) {
  const std::string base = "s0 t0 s1 A(ta sa ta2|tb sb tb2|tc sc tc2) s2 t2 P(p1 tp p2 tj J>p1|q1) t3 s3";
  ASSERT_EQ(base, structure());
  // s1 has no transition behind it, as A follows directly, so t0 goes with it. p2 has tj behind it
  // and takes that one, leaving tp in front of J. J has nothing behind it and takes tj, the
  // transition before it.
  const struct {
    const char* name;
    std::vector<std::string> selection;
    bool whole;
    const char* after;
  } cases[] = {
      {"a step followed by an alternative goes with the transition before it",
       {"s1"},
       false,
       "s0 A(ta sa ta2|tb sb tb2|tc sc tc2) s2 t2 P(p1 tp p2 tj J>p1|q1) t3 s3"},
      {"a whole branch of three leaves two",
       {"sb"},
       true,
       "s0 t0 s1 A(ta sa ta2|tc sc tc2) s2 t2 P(p1 tp p2 tj J>p1|q1) t3 s3"},
      {"a jump in a parallel branch goes with the transition before it",
       {"J"},
       false,
       "s0 t0 s1 A(ta sa ta2|tb sb tb2|tc sc tc2) s2 t2 P(p1 tp p2|q1) t3 s3"},
      {"a step with a transition after it goes with that transition",
       {"p2"},
       false,
       "s0 t0 s1 A(ta sa ta2|tb sb tb2|tc sc tc2) s2 t2 P(p1 tp J>p1|q1) t3 s3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(RemoveItem::isActionAllowed(model.get(), select(c.selection), c.whole));
    const std::string chartBefore = chartSnapshot();
    const std::string modelBefore = modelSnapshot();
    model->pushUndoAction(new RemoveItem(model.get(), select(c.selection), c.whole));
    EXPECT_EQ(c.after, structure());
    checkGraph();
    const std::string modelAfter = modelSnapshot();
    project.undoStack()->undo();
    EXPECT_EQ(base, structure());
    EXPECT_EQ(chartBefore, chartSnapshot());
    EXPECT_EQ(modelBefore, modelSnapshot());
    project.undoStack()->redo();
    EXPECT_EQ(modelAfter, modelSnapshot());
    // Back to the base chart, from which the next case starts.
    project.undoStack()->undo();
  }
  // The only step before a jump in a parallel branch stays.
  model->pushUndoAction(new RemoveItem(model.get(), select({"p2"}), false));
  // With p2 and tj gone the branch is p1 tp J>p1. p1 is then its only step and also the jump's
  // destination, so its removal is refused.
  EXPECT_FALSE(RemoveItem::isActionAllowed(model.get(), select({"p1"}), false));
  project.undoStack()->undo();
  EXPECT_EQ(base, structure());
}

} // namespace

namespace {

// Charts from files that break the structure the commands keep: every admitted command is
// carried out and undone without harm, and every role answers.
class BrokenChartTest : public BigChartTest {
public:
  // No chart is built here, since the test makes one for each shape; the map e stays empty.
  void SetUp() override { ChartTest::SetUp(); }
};

TEST_F(BrokenChartTest, AdmittedCommandsUndoAndNothingElseChanges) {
  for (int shape = 0; shape < 4; ++shape) {
    SCOPED_TRACE(shape);
    // The model goes before the chart it was made from, and the undo stack is emptied because its
    // commands were made with a pointer to the old model.
    model.reset();
    project.undoStack()->clear();
    chart = morlin::sfc::Model::create(project.morlinProject().get());
    const SFCItemPtr s0 = step("s0"), t0 = transition(), t1 = transition(), s1 = step("s1"), s2 = step("s2");
    const SFCItemPtr A = alternative(), P = parallel(), ta = transition(), sa = step("sa"), tb = transition();
    switch (shape) {
    case 0: // a branching with one branch
      sequence({s0, t0, A, s1}, true);
      branch(A, {ta, sa, tb});
      break;
    case 1: // a branch of only a branching
      sequence({s0, t0, A, s1}, true);
      branch(A, {P});
      branch(A, {ta, sa, tb});
      branch(P, {s2});
      branch(P, {step("s3")});
      break;
    case 2: // two transitions in a row, a jump before the end
      sequence({s0, t0, t1, s1, jump(s0), s2}, true);
      break;
    default: // a jump whose destination is no step
      sequence({s0, t0, s1, t1, jump(t0)}, true);
      break;
    }
    makeModel();
    model->layoutChanged();
    for (const auto& item : model->items()) {
      for (int r = 0; r <= ProtectionRole; ++r) {
        model->data(item->index(), r);
      }
    }
    // e is empty here, so structure() would show steps and transitions only as +S and +T; the
    // chart is compared by snapshot instead.
    const std::string before = chartSnapshot();
    // The indexes are copied first, because the commands below may add and take out items while
    // the loop runs.
    QList<ModelIndex> all;
    for (const auto& item : model->items()) {
      all.append(item->index());
    }
    for (const ModelIndex& index : all) {
      for (Kind kind :
           {StepBefore, StepAfter, AltLeft, AltRight, ParLeft, ParRight, Jump, Remove, RemoveBranch}) {
        const QList<ModelIndex> selection{index};
        if (!allowed(kind, selection)) {
          continue;
        }
        model->pushUndoAction(make(kind, selection));
        checkGraph();
        project.undoStack()->undo();
        // Each command is undone at once, so the next one meets the same chart and the collected
        // indexes still hold.
        EXPECT_EQ(before, chartSnapshot()) << kind;
        checkGraph();
      }
    }
  }
}

TEST_F(BigChartTest, ItemsOfOneBranchingAndItsBranchesAreNotComparable) {
  const ModelItemPtr bar = itemOf(e["A"]);
  // A branching holds its branches and does not stand before them, so neither order is true.
  EXPECT_FALSE(InsertBranch::above(e["A"], e["sa1"]));
  EXPECT_FALSE(InsertBranch::above(e["sa1"], e["A"]));
  // getChildrenOfLca() can change the variables it is given, so copies are handed in. When it
  // fails they must be unchanged.
  SFCItemPtr x = e["A"], y = e["sa1"];
  EXPECT_FALSE(InsertBranch::getChildrenOfLca(x, y));
  EXPECT_EQ(e["A"], x);
  EXPECT_EQ(e["sa1"], y);
  EXPECT_FALSE(InsertAlternativeBranch::isActionAllowed(
      model.get(), {bar->index(), indexOf(e["ta1"]), indexOf(e["ta2"])}));
  EXPECT_TRUE(InsertAlternativeBranch::isActionAllowed(model.get(), select({"t1", "t2"})));
  // The selection is cut down to its two outermost elements, put in chart order: t0 and t2 stay,
  // while t1 and ta1 lie between them.
  EXPECT_EQ(select({"t0", "t2"}),
            InsertBranch::trimSelection(model.get(), select({"t1", "t0", "ta1", "t2"})));
}

TEST_F(BigChartTest, RaisingAStepsDiagram) {
  QSignalSpy raised(model.get(), &Model::raiseSDFView);
  QSignalSpy changed(model.get(), &Model::dataChanged);
  model->on_raiseSDFView(indexOf(e["s1"]));
  EXPECT_EQ(1, raised.count());
  EXPECT_EQ(0, changed.count()) << "a step without diagram";
  const auto sub = morlin::sdf::Model::create(project.morlinProject().get(), util::XmlString("Sub"));
  project.morlinProject()->addSDFModel(sub);
  model->setData(indexOf(e["s1"]), "Sub", SubprogramRole);
  // Setting the subprogram may signal changes of its own; clearing leaves just what raising the
  // diagram sends. raised is not cleared, so its count goes on to 2.
  changed.clear();
  model->on_raiseSDFView(indexOf(e["s1"]));
  EXPECT_EQ(2, raised.count());
  ASSERT_EQ(1, changed.count());
  EXPECT_EQ(ActiveRole, changed.at(0).at(1).toInt());
  model->on_raiseSDFView(indexOf(e["t1"]));
  EXPECT_EQ(2, raised.count()) << "only steps";
  EXPECT_TRUE(static_cast<JumpItem*>(itemOf(e["J"]).get())->isValidJumpDestination("s2"));
  EXPECT_FALSE(static_cast<JumpItem*>(itemOf(e["J"]).get())->isValidJumpDestination("nowhere"));
}

} // namespace
