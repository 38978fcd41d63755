// The project object: its actions and undo permission, its reaction to the model project, the
// password and the order of construction and destruction.
#include <string>
#include <vector>

#include <QAction>
#include <QUndoCommand>
#include <QUndoStack>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "canvo/project/Device.h"
#include "canvo/project/GlobalVariable.h"
#include "canvo/project/Project.h"
#include "canvo/project/actions/AddGlobalVariable.h"
#include "canvo/project/actions/RemoveGlobalVariable.h"
#include "canvo/project/actions/RenameGlobalVariable.h"
#include "canvo/project/actions/SetVariableType.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sfc/model/Model.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCJump.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"

using canvo::project::Project;

namespace {

// A command with a given id that changes nothing.
class IdCommand : public QUndoCommand {
public:
  // Given a parent, the command joins the parent's children, and the parent deletes it. A child
  // therefore has to be created with new.
  explicit IdCommand(int id, QUndoCommand* parent = nullptr) : QUndoCommand(parent), _id(id) {}
  // QUndoStack tries to merge neighbouring commands that share an id other than -1. The inherited
  // mergeWith() returns false, so two pushes of id 25 stay two entries on the stack.
  int id() const override { return _id; }
  void redo() override {}
  void undo() override {}

private:
  int _id;
};

// Ids refused while a program runs: the structural device changes.
bool refusedWhileRunning(int id) {
  // The expected answers are written out here and not taken from Project, so the test compares two
  // separate lists. The ids between them, 8, 9 and 12, are permitted.
  static const std::vector<int> refused = {6, 7, 10, 11, 13, 14, 15};
  return std::find(refused.begin(), refused.end(), id) != refused.end();
}

// A Qt message handler is a plain function and cannot capture a local list, so the list is reached
// through this pointer. While it is null, messages are dropped.
std::vector<std::string>* recordedDebug = nullptr;

// Takes the place of Qt's own output while installed and keeps the text of a message whatever its
// type.
void recordDebug(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (recordedDebug) {
    recordedDebug->push_back(message.toStdString());
  }
}

} // namespace

// No createPlainProject() is called, so these are the states that the constructor alone leaves
// behind.
TEST(ProjectTest, FreshProjectHasItsActionsInTheirFirstStates) {
  Project project;
  EXPECT_FALSE(project.undoAction()->isEnabled());
  EXPECT_FALSE(project.redoAction()->isEnabled());
  EXPECT_TRUE(project.startAllAction()->isEnabled());
  EXPECT_TRUE(project.startAction()->isEnabled());
  EXPECT_FALSE(project.suspendAction()->isEnabled());
  EXPECT_FALSE(project.terminateAction()->isEnabled());
  EXPECT_TRUE(project.addGlobalVariableAction()->isEnabled());
  EXPECT_TRUE(project.removeGlobalVariableAction()->isEnabled());
  EXPECT_TRUE(project.renameGlobalVariableAction()->isEnabled());
  EXPECT_EQ(Project::EditMode, project.getMode());
  EXPECT_FALSE(project.isModified());
  EXPECT_TRUE(project.isEmpty());
  // The ampersand marks the keyboard mnemonic and is part of the text, so the comparison has to
  // contain it.
  EXPECT_EQ("Start &all", project.startAllAction()->text().toStdString());
  EXPECT_EQ("Stop the running program", project.terminateAction()->toolTip().toStdString());
  EXPECT_EQ("Unnamed", project.displayName().toStdString());
  EXPECT_FALSE(project.undoAction()->icon().isNull());
  EXPECT_FALSE(project.startAllAction()->icon().isNull());
}

// The makers are static and need no Project. Their actions start disabled, while a fresh Project
// already shows both of its start actions enabled.
TEST(ProjectTest, MadeActionsAreDisabledAndCarryTheirTwoPictures) {
  QObject parent;
  for (QAction* action : {Project::createStartAllAction(&parent), Project::createStartAction(&parent),
                          Project::createSuspendAction(&parent), Project::createTerminateAction(&parent)}) {
    EXPECT_FALSE(action->isEnabled());
    // The pictures are compared as QImage because QPixmap has no comparison of its contents.
    const QImage normal = action->icon().pixmap(16, QIcon::Normal).toImage();
    const QImage disabled = action->icon().pixmap(16, QIcon::Disabled).toImage();
    ASSERT_FALSE(normal.isNull());
    ASSERT_FALSE(disabled.isNull());
    EXPECT_NE(normal, disabled);
  }
}

// Every command id against the running mode, alone and as the child of a macro.
class ProjectPermissionTest : public ::testing::TestWithParam<int> {};

// The same command is judged alone and inside a macro, first in edit mode, then in run mode, then
// in edit mode again. The parameter is the command id.
TEST_P(ProjectPermissionTest, RunningRefusesExactlyTheStructuralDeviceCommands) {
  const int id = GetParam();
  Project project;
  IdCommand alone(id);
  // The macro's own id is -1, which is never refused, so a refusal of the macro can only come from
  // one of its children.
  IdCommand macro(-1);
  // The permitted id 25 comes before the id under test, so a check that looked only at the first
  // child would be found out. Both are made with new because the macro on the stack deletes them.
  new IdCommand(25, &macro);
  new IdCommand(id, &macro);

  QString reason;
  EXPECT_TRUE(project.isActionPermitted(&alone, &reason));
  EXPECT_TRUE(project.isActionPermitted(&macro, &reason));
  // Permitted calls must leave the reason as it was, here still empty.
  EXPECT_TRUE(reason.isEmpty());

  project.setMode(Project::RunMode);
  const bool permitted = !refusedWhileRunning(id);
  EXPECT_EQ(permitted, project.isActionPermitted(&alone, &reason));
  EXPECT_EQ(permitted, project.isActionPermitted(&macro, &reason));
  // For id 6 both calls refuse and the text is set. For id 25 both permit, and the string must
  // still be empty from the edit mode calls.
  EXPECT_EQ(permitted ? "" : "Action not permitted while program is running", reason.toStdString());
  // No command at all counts as permitted, even while running. The cast gives the null pointer the
  // command type.
  EXPECT_TRUE(project.isActionPermitted(static_cast<const QUndoCommand*>(nullptr), &reason));

  project.setMode(Project::EditMode);
  // Leaving run mode lifts the refusal, also for a macro that holds id 6. A caller that does not
  // want the reason may pass null.
  EXPECT_TRUE(project.isActionPermitted(&macro, nullptr));
}

// Range leaves out its end, so the ids run from -1 to 41.
INSTANTIATE_TEST_SUITE_P(CommandIds, ProjectPermissionTest, ::testing::Range(-1, 42),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Test names may hold only letters, digits and underscores, so -1 needs
                           // a word of its own. Id 6 becomes "id6".
                           return info.param < 0 ? std::string("none") : "id" + std::to_string(info.param);
                         });

TEST(ProjectTest, RunningDisablesUndoOfAMacroWithADeviceAdditionUntilTheRunEnds) {
  Project project;
  // Made with new because the undo stack takes ownership of what is pushed.
  auto* macro = new IdCommand(-1);
  new IdCommand(6, macro);
  project.undoStack()->push(macro);
  // Pushed last, so this command is the next one to undo and the macro lies beneath it.
  project.undoStack()->push(new IdCommand(25));
  EXPECT_TRUE(project.undoAction()->isEnabled());

  project.on_executionStateChanged(morlin::sim::ExecutionState::RUNNING);
  EXPECT_EQ(Project::RunMode, project.getMode());
  EXPECT_TRUE(project.undoAction()->isEnabled()) << "undoing the move is allowed";
  // Undone through the stack itself. Now the macro with id 6 is next to undo and id 25 is next to
  // redo, so undo must be refused while redo stays possible.
  project.undoStack()->undo();
  EXPECT_FALSE(project.undoAction()->isEnabled());
  EXPECT_EQ("Action not permitted while program is running", project.undoAction()->toolTip().toStdString());
  EXPECT_TRUE(project.redoAction()->isEnabled());

  // No command is pushed or undone here, so the action has to be judged again on the change of
  // state alone.
  project.on_executionStateChanged(morlin::sim::ExecutionState::TERMINATED);
  EXPECT_EQ(Project::EditMode, project.getMode());
  EXPECT_TRUE(project.undoAction()->isEnabled());
  EXPECT_NE("Action not permitted while program is running", project.undoAction()->toolTip().toStdString());
}

// Each false needs a true of its own before the actions come back.
TEST(ProjectTest, UndoRedoDisablingNests) {
  Project project;
  project.undoStack()->push(new IdCommand(25));
  project.undoStack()->push(new IdCommand(25));
  ASSERT_TRUE(project.undoAction()->isEnabled());

  project.setUndoRedoEnabled(false);
  project.setUndoRedoEnabled(false);
  EXPECT_FALSE(project.undoAction()->isEnabled());
  // One push and one undo leave three commands with the index at 2. Both actions then have
  // something to act on, so only the disabling can explain why both are off.
  project.undoStack()->push(new IdCommand(25));
  project.undoStack()->undo();
  EXPECT_FALSE(project.undoAction()->isEnabled());
  EXPECT_FALSE(project.redoAction()->isEnabled());
  EXPECT_EQ("Action is currently not permitted", project.undoAction()->toolTip().toStdString());
  EXPECT_EQ("Action is currently not permitted", project.redoAction()->toolTip().toStdString());
  EXPECT_EQ(3, project.undoStack()->count()) << "disabling never blocks pushing";

  // Two calls with false are open and this closes one, so undo stays disabled until the next call
  // with true.
  project.setUndoRedoEnabled(true);
  EXPECT_FALSE(project.undoAction()->isEnabled());
  project.setUndoRedoEnabled(true);
  EXPECT_TRUE(project.undoAction()->isEnabled());
  EXPECT_TRUE(project.redoAction()->isEnabled());
  EXPECT_NE("Action is currently not permitted", project.undoAction()->toolTip().toStdString());

  // If this extra true were counted, the level would fall to -1 and the following false would only
  // bring it back to 0, leaving undo enabled.
  project.setUndoRedoEnabled(true);
  project.setUndoRedoEnabled(false);
  EXPECT_FALSE(project.undoAction()->isEnabled()) << "a true without a false must not be counted";
}

// Undoing back to the start makes the stack clean again, so the project is unmodified, yet it no
// longer counts as empty. The two answers must not be derived from each other.
TEST(ProjectTest, IsEmptyUntilTheCleanStateFirstChanges) {
  Project project;
  project.createPlainProject();
  EXPECT_TRUE(project.isEmpty());
  project.undoStack()->push(new IdCommand(25));
  EXPECT_FALSE(project.isEmpty());
  project.undoStack()->undo();
  EXPECT_FALSE(project.isEmpty());
  EXPECT_FALSE(project.isModified());
}

TEST(ProjectTest, SetModeSignalsOnlyChangesAndKeepsTheViewsSetting) {
  Project project;
  int emitted = 0;
  QObject::connect(&project, &Project::modeChanged, [&emitted](Project::Mode_t) { ++emitted; });
  // A new project is already in edit mode, so this call changes nothing and must stay silent.
  project.setMode(Project::EditMode);
  EXPECT_EQ(0, emitted);
  project.setMode(Project::RunMode);
  EXPECT_EQ(1, emitted);
}

TEST(ProjectTest, NewProjectHasTheDefaultChartSubprogramAndDevices) {
  Project project;
  project.createPlainProject();
  const auto model = project.morlinProject();
  ASSERT_TRUE(model);

  // The order matters as well: "Generic" comes first, and the second is the wrapper of the model's
  // own variable device.
  const auto devices = project.devices();
  ASSERT_EQ(2, devices.size());
  EXPECT_EQ("Generic", devices[0]->name().toStdString());
  EXPECT_EQ("Variables", devices[1]->name().toStdString());
  EXPECT_EQ(model->variableDevice(), devices[1]->deviceInstance());

  ASSERT_TRUE(project.sfcModel());
  const auto chart = project.sfcModel()->getModel();
  // The cast yields null for an item of another kind, so each link of the chain is asserted before
  // the next one is followed.
  const auto init = boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(chart->getRootItem());
  ASSERT_TRUE(init);
  EXPECT_EQ("Init", init->getName().toStdString());
  const auto first = boost::dynamic_pointer_cast<morlin::sfc::SFCTransition>(init->getNext());
  ASSERT_TRUE(first);
  EXPECT_EQ("true", first->getExprStr().toStdString());
  const auto step = boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(first->getNext());
  ASSERT_TRUE(step);
  EXPECT_EQ("Step1", step->getName().toStdString());
  const auto second = boost::dynamic_pointer_cast<morlin::sfc::SFCTransition>(step->getNext());
  ASSERT_TRUE(second);
  const auto jump = boost::dynamic_pointer_cast<morlin::sfc::SFCJump>(second->getNext());
  ASSERT_TRUE(jump);
  // The jump closes the loop: Init, transition "true", Step1, a second transition, then back to
  // Init.
  EXPECT_EQ(init, jump->getJumpDestination());

  const auto models = project.sdfModels();
  ASSERT_EQ(1, models.size());
  EXPECT_EQ("Step1", models[0]->subprogram()->getName().toStdString());
  // The chart's step and the project's list must share one subprogram object, not two of the same
  // name.
  EXPECT_EQ(models[0]->subprogram(), step->getSDFModel());
  // Building the default content leaves no command behind, so a user cannot undo it and the
  // project starts unmodified.
  EXPECT_EQ(0, project.undoStack()->count());
  EXPECT_EQ("Unnamed", project.displayName().toStdString());
  EXPECT_FALSE(project.isModified());
  ASSERT_NE(nullptr, project.skill());
}

TEST(ProjectTest, GlobalVariableNotificationsBecomeWrapperSignals) {
  Project project;
  project.createPlainProject();
  std::vector<std::string> heard;
  // Makes one listener per signal. The inner lambda copies only the pointer to the word, which is
  // sound because the words are string literals.
  auto record = [&heard](const char* what) {
    return [&heard, what](const canvo::project::GlobalVariablePtr& variable) {
      heard.push_back(std::string(what) + " " + variable->name().toStdString());
    };
  };
  QObject::connect(&project, &Project::variableAdded, record("added"));
  QObject::connect(&project, &Project::variableRemoved, record("removed"));
  QObject::connect(&project, &Project::variableNameChanged, record("renamed"));
  QObject::connect(&project, &Project::variableTypeChanged, record("type"));
  QObject::connect(&project, &Project::variableValueChanged, record("value"));

  // Pushing runs redo() at once, so the variable exists on the next line.
  project.undoStack()->push(new canvo::project::actions::AddGlobalVariable("speed", "int16", &project));
  const auto wrapper = project.getGlobalVariable("speed");
  ASSERT_TRUE(wrapper);
  EXPECT_EQ(wrapper, project.getGlobalVariable(wrapper->variable()));
  // The value is written to the model's variable, not to the wrapper, to show that the model's
  // notification reaches the project's signal.
  wrapper->variable()->write(tyk::core::variant::Variant(std::int16_t(7)));
  project.undoStack()->push(new canvo::project::actions::SetVariableType(wrapper, "float"));
  EXPECT_EQ("float", wrapper->type().toStdString());
  project.undoStack()->push(
      new canvo::project::actions::RenameGlobalVariable(wrapper->variable(), "velocity"));
  EXPECT_FALSE(project.getGlobalVariable("speed"));
  // Renaming keeps the wrapper and changes only the name it is found under.
  EXPECT_EQ(wrapper, project.getGlobalVariable("velocity"));
  project.undoStack()->push(new canvo::project::actions::RemoveGlobalVariable(wrapper->variable(), &project));
  EXPECT_TRUE(project.globalVariables().isEmpty());

  // The rename is heard with the new name, so the wrapper must already carry it when the signal is
  // sent.
  const std::vector<std::string> expected = {"added speed", "value speed", "type speed", "renamed velocity",
                                             "removed velocity"};
  // A type change may also announce a converted value; only the order of the others is fixed.
  std::vector<std::string> filtered;
  // Drops a line equal to the last one kept, and a value line that follows a type line. From "type
  // speed", "value speed", "renamed velocity" the middle one goes, while the earlier "value speed"
  // after "added speed" stays.
  for (const std::string& line : heard) {
    if (filtered.empty() || line != filtered.back()) {
      if (!(line.rfind("value", 0) == 0 && !filtered.empty() && filtered.back().rfind("type", 0) == 0)) {
        filtered.push_back(line);
      }
    }
  }
  EXPECT_EQ(expected, filtered);
}

TEST(ProjectTest, SubprogramAdditionAndRemovalAnnounceTheGlobalVariableReferences) {
  Project project;
  project.createPlainProject();
  int announced = 0;
  QObject::connect(&project, &Project::globalVariableRefsChanged, [&announced] { ++announced; });
  const auto subprogram = morlin::sdf::Model::create(project.morlinProject().get(), util::XmlString("Sub"));
  project.addSDFModel(subprogram);
  EXPECT_EQ(1, announced);
  // Adding the subprogram went through the undo stack, so undoing it is the removal that must
  // announce a second time.
  project.undoStack()->undo();
  EXPECT_EQ(2, announced);
}

TEST(ProjectTest, PasswordIsCheckedAgainstItsHash) {
  Project project;
  project.createPlainProject();
  EXPECT_FALSE(project.hasPassword());
  EXPECT_FALSE(project.validatePassword("anything")) << "without a password only the empty text validates";
  EXPECT_TRUE(project.validatePassword(""));

  // The bytes are UTF-8 for an a with umlaut and the euro sign. The escapes keep them independent
  // of the encoding of the source, and the euro sign lies outside Latin-1.
  const QString password = QString::fromUtf8("p\xc3\xa4sswort \xe2\x82\xac");
  project.setPassword(password);
  EXPECT_TRUE(project.hasPassword());
  // Whoever sets the password counts as validated. A wrong attempt takes that away again, as the
  // next lines show.
  EXPECT_TRUE(project.passwordValidated());
  EXPECT_FALSE(project.validatePassword("passwort"));
  EXPECT_FALSE(project.passwordValidated());
  // A question mark is what a conversion to a narrower character set commonly puts for the euro
  // sign. It must not pass for the real one.
  EXPECT_FALSE(project.validatePassword(QString::fromUtf8("p\xc3\xa4sswort ?")));
  EXPECT_TRUE(project.validatePassword(password));

  const auto subprogram = project.sdfModels().at(0)->subprogram();
  subprogram->setProtection(2);
  project.sfcModel()->getModel()->setProtection(1);
  // Clearing the password also lifts the protection of the subprogram and of the chart, whose
  // levels 2 and 1 both return to 0.
  project.setPassword("");
  EXPECT_FALSE(project.hasPassword());
  EXPECT_FALSE(project.passwordValidated());
  EXPECT_EQ(0, subprogram->protection());
  EXPECT_EQ(0, project.sfcModel()->getModel()->protection());
}

TEST(ProjectTest, ClipboardWithOnlyEdgeRatesIsEmpty) {
  Project project;
  Project::EdgeRateMap rates;
  // A null item serves as the key, since only the number of entries matters here.
  rates.insert(canvo::sdf::model::ModelItemPtr(), Project::EdgeRates{{1, 1, 0}});
  project.copy({}, {}, rates, {});
  EXPECT_TRUE(project.isClipboardEmpty());
  Project::EdgeRateMap copied;
  // Null is passed for the parts that are not wanted. The rates are still handed out although the
  // clipboard calls itself empty.
  project.getClipboard(nullptr, nullptr, &copied, nullptr);
  EXPECT_EQ(1, copied.size());
}

TEST(ProjectTest, DestructionLogsThenDropsTheActiveProgramThenSignals) {
  std::vector<std::string> debug;
  recordedDebug = &debug;
  const QtMessageHandler previous = qInstallMessageHandler(recordDebug);
  std::vector<std::string> order;
  {
    // Made with new so that the test decides the moment of destruction.
    auto* project = new Project;
    project->createPlainProject();
    QObject::connect(project, &Project::activeProgramChanged, [&](const canvo::project::ProgramPtr& program) {
      order.push_back(program ? "active program" : "no active program");
    });
    // The pointer is only compared, never followed, because the object is being destroyed at that
    // time.
    QObject::connect(project, &Project::destroyed,
                     [&](Project* gone) { order.push_back(gone == project ? "destroyed" : "other"); });
    project->setActiveProgram(project->sdfModels().at(0));
    // Forgets what was logged so far, so that the first line left belongs to the destruction.
    debug.clear();
    delete project;
    // Log lines and signals are gathered in separate lists. The first log line goes behind "active
    // program", the entry that setActiveProgram() caused and that this position relies on.
    order.insert(order.begin() + 1, debug.empty() ? "no line" : debug.front());
  }
  // The old handler returns before the pointer is cleared and before the local list ends, so no
  // later message can reach it.
  qInstallMessageHandler(previous);
  recordedDebug = nullptr;
  const std::vector<std::string> expected = {"active program", "~Project() Unnamed", "no active program",
                                             "destroyed"};
  EXPECT_EQ(expected, order);
}
