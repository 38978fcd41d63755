// The chart's undo commands: admission, what they do, and do/undo/redo against snapshots.
#include <QSettings>
#include <QUndoStack>

#include "../ChartFixture.h"
#include "canvo/sfc/model/actions/InsertStepTransition.h"
#include "canvo/sfc/model/actions/SetData.h"

using namespace charttest;
using namespace canvo::sfc::model;
using namespace canvo::sfc::model::actions;

namespace {

// Runs undoable chart commands against a small linear chart of three steps and two transitions,
// rebuilt for each test. The shared helper pushes a command, then undoes, redoes and undoes it
// again, comparing snapshots of both the chart and its editing model at each stop. The
// parameterized test adds where a new step and transition land for each selection and side, while
// the others cover the edit mode, the time slice setting and data edits. The time slice lives in
// QSettings, which outlives a test, so tests that change it write 0.01 back at the end.
class CommandsTest : public ChartTest {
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
    model->layoutChanged();
  }

  /// Pushes the command and checks that undo gives the snapshots before and redo those after.
  void checkIdentity(QUndoCommand* command) {
    const std::string chartBefore = chartSnapshot();
    const std::string modelBefore = modelSnapshot();
    model->pushUndoAction(command);
    const std::string chartAfter = chartSnapshot();
    const std::string modelAfter = modelSnapshot();
    // Without this, a command that does nothing would pass all the comparisons below.
    EXPECT_NE(chartBefore, chartAfter);
    project.undoStack()->undo();
    EXPECT_EQ(chartBefore, chartSnapshot());
    EXPECT_EQ(modelBefore, modelSnapshot());
    project.undoStack()->redo();
    EXPECT_EQ(chartAfter, chartSnapshot());
    EXPECT_EQ(modelAfter, modelSnapshot());
    // This undo runs on a command that has already been redone once. It also leaves the command
    // undone but still on the stack, so a caller can redo it.
    project.undoStack()->undo();
    EXPECT_EQ(chartBefore, chartSnapshot());
    EXPECT_EQ(modelBefore, modelSnapshot());
  }

  SFCItemPtr s0, t0, s1, t1, s2;
};

TEST_F(CommandsTest, AdmissionIsFalseInMode0) {
  const QList<ModelIndex> selection{indexOf(s1)};
  EXPECT_TRUE(InsertStepTransition::isActionAllowed(model.get(), selection, InsertStepTransition::After));
  project.setMode(canvo::project::Project::DebugMode);
  EXPECT_FALSE(InsertStepTransition::isActionAllowed(model.get(), selection, InsertStepTransition::After));
}

struct StepCase {
  const char* name;
  int selected; // 0 s0, 1 t0, 2 s1, 3 t1, 4 s2
  // 0 is before the selected element, 1 is after it.
  int side;
  bool allowed;
  /// The chart's sequence afterwards, N for the new step and T for the new transition.
  const char* after;
};

class InsertStepTransitionTest : public CommandsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(InsertStepTransitionTest, PlacesThePairAndUndoesToTheSameObjects) {
  // The order must match the numbering of StepCase::selected and the letters of "ststs" below.
  const std::vector<SFCItemPtr> elements{s0, t0, s1, t1, s2};
  const QList<ModelIndex> selection{indexOf(elements[std::size_t(GetParam().selected)])};
  ASSERT_EQ(GetParam().allowed,
            InsertStepTransition::isActionAllowed(model.get(), selection, GetParam().side));
  if (!GetParam().allowed) {
    return;
  }
  QSettings().setValue("Models/SDF/DefaultTimeSlice", 0.25);
  auto* command = new InsertStepTransition(model.get(), selection, GetParam().side);
  checkIdentity(command);
  // checkIdentity ends with the command undone, so it is applied again before the chart is walked.
  project.undoStack()->redo();
  std::string order;
  for (SFCItemPtr item = chart->getRootItem(); item; item = item->getNext()) {
    // Elements are matched by pointer, so whatever is not among the original five must come from
    // the command.
    const auto found = std::find(elements.begin(), elements.end(), item);
    if (found != elements.end()) {
      order += std::string("ststs")[std::size_t(found - elements.begin())];
    } else if (boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(item)) {
      order += "N";
      EXPECT_DOUBLE_EQ(0.25,
                       boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(item)->getTimeSlice().toSeconds());
    } else {
      order += "T";
      EXPECT_EQ("false",
                boost::dynamic_pointer_cast<morlin::sfc::SFCTransition>(item)->getExprStr().toStdString());
    }
  }
  EXPECT_EQ(GetParam().after, order);
  EXPECT_EQ(std::string(GetParam().side == 0 ? "Insert step transition (before)."
                                             : "Insert step transition (after)."),
            command->text().toStdString());
  QSettings().setValue("Models/SDF/DefaultTimeSlice", 0.01);
}

// The pair always keeps steps and transitions alternating. After s1 it goes behind t1 as step then
// transition, giving "ststNTs"; after s2 no transition follows, so the transition comes first,
// giving "ststsTN". Before t1 means before s1, the step leading to it, which is why before t0 is
// refused like before s0.
INSTANTIATE_TEST_SUITE_P(Sides, InsertStepTransitionTest,
                         ::testing::Values(StepCase{"BeforeInitialStep", 0, 0, false, ""},
                                           StepCase{"AfterInitialStep", 0, 1, true, "stNTsts"},
                                           StepCase{"BeforeTransitionAfterInitialStep", 1, 0, false, ""},
                                           StepCase{"AfterTransition", 1, 1, true, "stNTsts"},
                                           StepCase{"BeforeStep", 2, 0, true, "stNTsts"},
                                           StepCase{"AfterStep", 2, 1, true, "ststNTs"},
                                           StepCase{"BeforeTransition", 3, 0, true, "stNTsts"},
                                           StepCase{"AfterLastStep", 4, 1, true, "ststsTN"}),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, and the
                           // names must be unique.
                           return std::string(info.param.name);
                         });

TEST_F(CommandsTest, NegativeOrMissingTimeSliceSettingGivesZero) {
  // The invalid QVariant stands for a missing key.
  for (const QVariant& setting : {QVariant(-3.0), QVariant()}) {
    if (setting.isValid()) {
      QSettings().setValue("Models/SDF/DefaultTimeSlice", setting);
    } else {
      QSettings().remove("Models/SDF/DefaultTimeSlice");
    }
    EXPECT_EQ(0.0, Model::defaultTimeSlice());
  }
  QSettings().setValue("Models/SDF/DefaultTimeSlice", 0.01);
}

TEST_F(CommandsTest, SetDataCommandsAreSeparateUndoSteps) {
  // Both edits hit the same item and role. If they were merged, the count would be 1 and one undo
  // would jump from "Name1" straight to "Run".
  for (int i = 0; i < 2; ++i) {
    model->pushUndoAction(new SetData(model.get(), itemOf(s1), QString("Name%1").arg(i), NameRole,
                                      QString("Set step name to \"Name%1\"").arg(i)));
  }
  EXPECT_EQ(2, project.undoStack()->count());
  EXPECT_EQ("Name1", model->data(indexOf(s1), NameRole).toString().toStdString());
  project.undoStack()->undo();
  EXPECT_EQ("Name0", model->data(indexOf(s1), NameRole).toString().toStdString());
  project.undoStack()->undo();
  EXPECT_EQ("Run", model->data(indexOf(s1), NameRole).toString().toStdString());
  // The comparison has no right operand, so the text is stored but reported as invalid until the
  // undo.
  model->pushUndoAction(new SetData(model.get(), itemOf(t0), "x > ", ConditionRole, "cond"));
  EXPECT_FALSE(model->data(indexOf(t0), ConditionValidRole).toBool());
  project.undoStack()->undo();
  EXPECT_TRUE(model->data(indexOf(t0), ConditionValidRole).toBool());
}

} // namespace
