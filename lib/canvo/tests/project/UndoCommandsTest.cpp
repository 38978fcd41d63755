// The project's undo commands: each goes do, undo, redo with the saved project compared after
// every step; the macro markers; commands that fail; subprograms that come and go; translations.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <QCoreApplication>
#include <QTranslator>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "canvo/project/GlobalVariable.h"
#include "canvo/project/Project.h"
#include "canvo/project/actions/AddGlobalVariable.h"
#include "canvo/project/actions/AddSDFModel.h"
#include "canvo/project/actions/ApplyProjectSettings.h"
#include "canvo/project/actions/RemoveGlobalVariable.h"
#include "canvo/project/actions/RemoveSDFModel.h"
#include "canvo/project/actions/RenameGlobalVariable.h"
#include "canvo/project/actions/RenameSDFModel.h"
#include "canvo/project/actions/SetGlobalVariableValue.h"
#include "canvo/project/actions/SetVariableType.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Program.h"
#include "morlin/model/Project.h"
#include "morlin/model/ProjectSettings.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "canvo/sfc/model/Model.h"
#include "tessil/Exception.h"
#include "tyk/core/Vector.h"
#include "tyk/navigation/Pose.h"

using canvo::project::Project;
namespace actions = canvo::project::actions;

namespace {

// A project with a global variable "speed" (int16) and a second subprogram "Spare", both made
// without undo.
class UndoCommandsTest : public ::testing::Test {
public:
  void SetUp() override {
    project.createPlainProject();
    // Pushing the command runs its redo at once, so the variable exists from here on.
    project.undoStack()->push(new actions::AddGlobalVariable("speed", "int16", &project));
    // The subprogram goes straight into the morlin project, past Project::addSDFModel, so no
    // command is made for it.
    spare = morlin::sdf::Model::create(project.morlinProject().get(), util::XmlString("Spare"));
    project.morlinProject()->addSDFModel(spare);
    // Clearing forgets the entry for "speed" without undoing it, so the variable stays. Every test
    // starts with an empty stack, and the entry counts expected below rely on that.
    project.undoStack()->clear();
  }

  // Looks the wrapper up by name on each call, because removing the variable and undoing that
  // yields a different wrapper. To hold on to the variable itself, keep variable() instead.
  canvo::project::GlobalVariablePtr speed() const { return project.getGlobalVariable("speed"); }

  Project project;
  boost::shared_ptr<morlin::sdf::Model> spare;
};

// One row of the table that drives UndoCommandTest. A new command class gets the whole do, undo,
// redo check by adding a row.
struct CommandCase {
  const char* name;
  // Qt offers a pushed command to the one before it for merging when both have the same id and it
  // is not -1, so two classes sharing an id could be mixed up there.
  int id;
  // Called inside the test body, after SetUp, so it may look up "speed" and "Spare". The command
  // it returns is handed to push, which takes ownership.
  std::function<QUndoCommand*(UndoCommandsTest&, Project&)> make;
  // Compared before the command is pushed, so the text has to be complete once the constructor is
  // done.
  const char* text;
};

// The parameter is mixed in here and not in the base fixture, so the TEST_F tests can use the base
// without one.
class UndoCommandTest : public UndoCommandsTest, public ::testing::WithParamInterface<CommandCase> {
public:
  // Dereferences the search result unchecked, so "Spare" must still be in the project when this is
  // called.
  static boost::shared_ptr<morlin::sdf::Model> spareOf(Project& project) {
    return *project.morlinProject()->findSDFModel(util::XmlString("Spare"));
  }
};

TEST_P(UndoCommandTest, DoUndoRedoGiveTheProjectsBeforeAndAfter) {
  // Taken before the command is even built, so a constructor that changed the project would show
  // up as a difference after undo.
  const QByteArray before = project.saveToMem();
  QUndoCommand* const command = GetParam().make(*this, project);
  EXPECT_EQ(GetParam().id, command->id());
  EXPECT_EQ(GetParam().text, command->text().toStdString());
  project.push(command);
  const QByteArray after = project.saveToMem();
  // Without this check a command that does nothing would pass all the comparisons that follow.
  EXPECT_NE(before, after);
  project.undoStack()->undo();
  EXPECT_EQ(before.toStdString(), project.saveToMem().toStdString());
  project.undoStack()->redo();
  EXPECT_EQ(after.toStdString(), project.saveToMem().toStdString());
  // The second undo catches commands that restore correctly once but whose redo does not set up
  // the state the next undo needs.
  project.undoStack()->undo();
  EXPECT_EQ(before.toStdString(), project.saveToMem().toStdString());
}

// The lambda at the end names each case after its row, so names must be unique and consist of
// letters, digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(
    Commands, UndoCommandTest,
    ::testing::Values(
        CommandCase{"AddSDFModel", 2,
                    [](UndoCommandsTest&, Project& p) {
                      return new actions::AddSDFModel(
                          morlin::sdf::Model::create(p.morlinProject().get(), util::XmlString("Sub")),
                          nullptr);
                    },
                    "Add subprogram \"Sub\"."},
        CommandCase{"RemoveSDFModel", 3,
                    [](UndoCommandsTest&, Project& p) {
                      return new actions::RemoveSDFModel(UndoCommandTest::spareOf(p), true, nullptr);
                    },
                    "Remove subprogram \"Spare\"."},
        CommandCase{"RenameSDFModel", 4,
                    [](UndoCommandsTest&, Project& p) {
                      return new actions::RenameSDFModel(UndoCommandTest::spareOf(p), "Reserve");
                    },
                    "Rename subprogram \"Spare\" to \"Reserve\"."},
        CommandCase{
            "ApplyProjectSettings", 5,
            [](UndoCommandsTest&, Project& p) {
              // One value sits in a child group and one at the top level, so the saved project has
              // to follow the command at both depths.
              util::KeyValue settings;
              settings.getChildren(morlin::model::ProjectSettings::SKILL).setValue("unitSkillLevel", "5");
              settings.setValue("custom", "1");
              return new actions::ApplyProjectSettings(settings, *p.morlinProject()->settings());
            },
            "Apply project settings."},
        CommandCase{"AddGlobalVariable", 16,
                    [](UndoCommandsTest&, Project& p) {
                      return new actions::AddGlobalVariable("limit", "float", &p);
                    },
                    "Add global variable \"limit\"."},
        CommandCase{"RemoveGlobalVariable", 17,
                    [](UndoCommandsTest& t, Project& p) {
                      // Removing and renaming take the model variable, while the type and value
                      // commands below take its wrapper.
                      return new actions::RemoveGlobalVariable(t.speed()->variable(), &p);
                    },
                    "Remove global variable \"speed\"."},
        CommandCase{"RenameGlobalVariable", 18,
                    [](UndoCommandsTest& t, Project&) {
                      return new actions::RenameGlobalVariable(t.speed()->variable(), "velocity");
                    },
                    "Rename global variable \"speed\" to \"velocity\"."},
        CommandCase{
            "SetVariableType", 19,
            [](UndoCommandsTest& t, Project&) { return new actions::SetVariableType(t.speed(), "float"); },
            "Set variable type from \"int16\" to \"float\"."},
        CommandCase{"SetGlobalVariableValue", 20,
                    [](UndoCommandsTest& t, Project&) {
                      // A new int16 variable holds 0, so 42 makes the saved project differ. The
                      // same number has to appear in the text.
                      return new actions::SetGlobalVariableValue(
                          t.speed(), tyk::core::variant::Variant(std::int16_t(42)));
                    },
                    "Set value of global variable speed to 42."}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// Counts the edit brackets a macro opens and closes on it.
class CountingProgram : public morlin::model::Program {
public:
  CountingProgram() : Program(nullptr, 1) {}
  // Counts first and then forwards to the base class, so that updatePending() still reflects the
  // real bracket state.
  void beginUpdate() override {
    ++begins;
    Program::beginUpdate();
  }
  // Every call counts as an end, but just those with notify set count as an update, so updates
  // never exceeds ends.
  void endUpdate(bool notify) override {
    ++ends;
    updates += notify ? 1 : 0;
    Program::endUpdate(notify);
  }
  int begins = 0;
  int ends = 0;
  int updates = 0;
};

// A command without effect on the project, for tests that are about the stack, the macros and
// failure handling.
class PlainCommand : public QUndoCommand {
public:
  // The flag must outlive the command. Commands still on the stack are deleted with the fixture's
  // project, after the locals of the test body are gone, so pass a flag only to a command that is
  // deleted earlier.
  explicit PlainCommand(bool* deleted = nullptr, bool fail = false) : _deleted(deleted), _fail(fail) {}
  ~PlainCommand() override {
    if (_deleted) {
      *_deleted = true;
    }
  }
  // Runs during push as well as on a later redo, so a failing command throws out of the push
  // itself.
  void redo() override {
    if (_fail) {
      throw std::runtime_error("redo failed");
    }
  }
  void undo() override {}

private:
  bool* _deleted;
  bool _fail;
};

TEST_F(UndoCommandsTest, MacroBracketsItsProgramOncePerDirection) {
  // Expected updates after do, undo and redo are 1, 2, 3 with update set and 0, 1, 1 without it:
  // undo adds one either way, while redo follows the flag given to endUndoMacro.
  for (const bool update : {true, false}) {
    CountingProgram program;
    project.beginUndoMacro(&program, "Macro");
    project.push(new PlainCommand);
    project.push(new PlainCommand);
    project.endUndoMacro(&program, update);
    // Two commands were pushed, yet there is one bracket pair, which belongs to the macro and not
    // to its commands.
    EXPECT_EQ(1, program.begins);
    EXPECT_EQ(1, program.ends);
    EXPECT_EQ(update ? 1 : 0, program.updates);
    EXPECT_FALSE(program.updatePending());
    EXPECT_EQ("Macro", project.undoStack()->undoText().toStdString());

    project.undoStack()->undo();
    EXPECT_EQ(2, program.begins);
    EXPECT_EQ(2, program.ends);
    EXPECT_EQ(update ? 2 : 1, program.updates) << "undoing a macro always ends with an update";
    project.undoStack()->redo();
    EXPECT_EQ(3, program.begins);
    EXPECT_EQ(3, program.ends);
    EXPECT_EQ(update ? 3 : 1, program.updates);
    EXPECT_FALSE(program.updatePending());
    // Undo and redo of the macro call into the program, so the entry has to go before the program
    // is destroyed at the end of this pass.
    project.undoStack()->clear();
  }
}

TEST_F(UndoCommandsTest, MacroWithoutProgramOnlyGroups) {
  project.beginUndoMacro(nullptr, "Group");
  project.push(new PlainCommand);
  project.endUndoMacro(nullptr, true);
  EXPECT_EQ(1, project.undoStack()->count());
  // Nothing is compared here. The point is that both directions run through with a null program.
  project.undoStack()->undo();
  project.undoStack()->redo();
}

TEST_F(UndoCommandsTest, FailingCommandIsDeletedUnrecordedAndTheMacroStillCloses) {
  bool deleted = false;
  // The exception passes through push after the command has been deleted, so a caller must not
  // touch or delete the pointer afterwards.
  EXPECT_THROW(project.push(new PlainCommand(&deleted, true)), std::runtime_error);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(0, project.undoStack()->count());

  CountingProgram program;
  project.beginUndoMacro(&program, "Macro");
  project.push(new PlainCommand);
  // The first failure left the flag true, so it is reset to observe the second one.
  deleted = false;
  EXPECT_THROW(project.push(new PlainCommand(&deleted, true)), std::runtime_error);
  EXPECT_TRUE(deleted);
  // A failing push leaves the macro open. The caller still has to end it, or the program would
  // stay in its update.
  project.endUndoMacro(&program, true);
  EXPECT_FALSE(program.updatePending()) << "no program stays locked";
  EXPECT_EQ(1, project.undoStack()->count());
  // The children are the one PlainCommand that succeeded and the two markers that open and close
  // the macro. The failed command is not among them.
  EXPECT_EQ(3, project.undoStack()->command(0)->childCount());
  project.undoStack()->undo();
  EXPECT_FALSE(program.updatePending());
}

TEST_F(UndoCommandsTest, ModelErrorsOfARedoReachTheCaller) {
  // A name that another global variable bears is refused by the model.
  project.push(new actions::AddGlobalVariable("other", "int16", &project));
  EXPECT_THROW(project.push(new actions::RenameGlobalVariable(speed()->variable(), "other")),
               util::Exception);
  // The entry for "other" remains, and the refused rename left none.
  EXPECT_EQ(1, project.undoStack()->count());
  // The type is checked in the constructor, so this error arises before there is anything to push.
  EXPECT_THROW(actions::AddGlobalVariable("x", "no such type", &project), util::Exception);
}

TEST_F(UndoCommandsTest, SubprogramComingAndGoingIsConnectedOnce) {
  int relayed = 0;
  // The project passes on the signal of each connected subprogram model through its own signal of
  // the same name, which makes the number of connections countable.
  QObject::connect(&project, &Project::globalVariableRefsChanged, [&relayed] { ++relayed; });
  const auto sub = morlin::sdf::Model::create(project.morlinProject().get(), util::XmlString("Sub"));
  project.addSDFModel(sub);
  const auto model = project.getModelController(sub);
  ASSERT_TRUE(model);
  EXPECT_EQ("Add subprogram \"Sub\".", project.undoStack()->undoText().toStdString());
  project.removeSDFModel(sub, true);
  EXPECT_EQ("Remove subprogram \"Sub\".", project.undoStack()->undoText().toStdString());
  // After add and remove, these five steps bring the subprogram in and out again and end with the
  // removal undone. In all it enters the project four times and leaves three times, so a
  // connection not dropped on leaving would be counted more than once below.
  project.undoStack()->undo();
  project.undoStack()->undo();
  project.undoStack()->redo();
  project.undoStack()->redo();
  project.undoStack()->undo();
  EXPECT_EQ(model, project.getModelController(sub)) << "the same editing model comes back";

  // Earlier steps may have raised the signal too, so counting starts afresh before the deliberate
  // emit.
  relayed = 0;
  emit model->globalVariableRefsChanged();
  EXPECT_EQ(1, relayed) << "connected exactly once";
  project.undoStack()->redo();
  relayed = 0;
  emit model->globalVariableRefsChanged();
  EXPECT_EQ(0, relayed) << "a removed subprogram is not connected";

  project.renameSDFModel(spare, "Reserve");
  EXPECT_EQ("Rename subprogram \"Spare\" to \"Reserve\".", project.undoStack()->undoText().toStdString());
  project.undoStack()->undo();
  EXPECT_EQ("Spare", spare->getName().toStdString());
  // Changes the name behind the stack's back, which keeps the undone rename available for redo.
  // That redo finds "Changed" and must remember it in place of "Spare".
  spare->setName(util::XmlString("Changed"));
  project.undoStack()->redo();
  EXPECT_EQ("Reserve", spare->getName().toStdString());
  project.undoStack()->undo();
  EXPECT_EQ("Changed", spare->getName().toStdString()) << "undo restores the name the last redo found";
}

TEST_F(UndoCommandsTest, ValueCommandsReachTheVariableThroughItsCurrentWrapper) {
  // Writing through the wrapper pushes a value command, so the variable goes from 0 to 3 to 4 in
  // two entries.
  speed()->write(tyk::core::variant::Variant(std::int16_t(3)));
  speed()->write(tyk::core::variant::Variant(std::int16_t(4)));
  EXPECT_EQ(2, project.undoStack()->count()) << "value commands never merge";
  const auto variable = speed()->variable();
  const auto oldWrapper = speed();
  project.push(new actions::RemoveGlobalVariable(variable, &project));
  project.undoStack()->undo();
  EXPECT_EQ(variable, speed()->variable()) << "the same model variable comes back";
  EXPECT_NE(oldWrapper, speed()) << "with a new wrapper";
  // This undoes the write of 4. Its command was made while the old wrapper was current, yet it has
  // to change the variable that now has a new one.
  project.undoStack()->undo();
  EXPECT_EQ("3", variable->read().toString());

  project.setMode(Project::RunMode);
  speed()->write(tyk::core::variant::Variant(std::int16_t(9)));
  // The three entries are the two writes and the removal, the last two of them undone but kept for
  // redo. A pushed command would have cut those two off and left a count of 2.
  EXPECT_EQ(3, project.undoStack()->count()) << "no command while a program runs";
  EXPECT_EQ("3", variable->read().toString());
}

TEST_F(UndoCommandsTest, GermanTranslationsSwitchTheTextsOfEveryCommandClass) {
  QTranslator translator;
  // The directory macro must expand to a string literal, since it is joined with the file name at
  // compile time.
  ASSERT_TRUE(translator.load(QStringLiteral(EDITOR_TRANSLATIONS_DIR "/canvo_de.qm")));
  // Has to happen before the commands are built, because they compose their texts on construction.
  QCoreApplication::installTranslator(&translator);
  const auto sub = morlin::sdf::Model::create(project.morlinProject().get(), util::XmlString("Sub"));
  // These commands are never pushed, so the list owns them. Nor are they run, which is why "Sub"
  // need not belong to the project.
  std::vector<std::pair<std::unique_ptr<QUndoCommand>, std::string>> commands;
  commands.emplace_back(new actions::AddSDFModel(sub, nullptr), "Unterprogramm „Sub“ hinzufügen.");
  commands.emplace_back(new actions::RemoveSDFModel(sub, false, nullptr), "Unterprogramm „Sub“ entfernen.");
  commands.emplace_back(new actions::RenameSDFModel(sub, "X"), "Unterprogramm „Sub“ in „X“ umbenennen.");
  commands.emplace_back(
      new actions::ApplyProjectSettings(util::KeyValue(), *project.morlinProject()->settings()),
      "Projekteinstellungen übernehmen.");
  commands.emplace_back(new actions::AddGlobalVariable("a", "int16", &project),
                        "Globale Variable „a“ hinzufügen.");
  commands.emplace_back(new actions::RemoveGlobalVariable(speed()->variable(), &project),
                        "Globale Variable „speed“ entfernen.");
  commands.emplace_back(new actions::RenameGlobalVariable(speed()->variable(), "b"),
                        "Globale Variable „speed“ in „b“ umbenennen.");
  commands.emplace_back(new actions::SetVariableType(speed(), "float"),
                        "Variablentyp von „int16“ auf „float“ setzen.");
  commands.emplace_back(
      new actions::SetGlobalVariableValue(speed(), tyk::core::variant::Variant(std::int16_t(1))),
      "Wert der globalen Variable speed auf 1 setzen.");
  // Removed before the texts are read: a command keeps the language it was built in. It also keeps
  // the German texts from reaching other tests.
  QCoreApplication::removeTranslator(&translator);
  for (const auto& command : commands) {
    // toStdString() gives UTF-8, so the umlauts and quotation marks above match only if this
    // source is compiled as UTF-8.
    EXPECT_EQ(command.second, command.first->text().toStdString());
  }
}

TEST_F(UndoCommandsTest, SubprogramAddedForAStepIsOneEntryThatUndoesBoth) {
  const auto chart = project.sfcModel();
  const auto init = boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(chart->getModel()->getRootItem());
  ASSERT_TRUE(init);
  ASSERT_TRUE(chart->getControllerItem(init));
  const canvo::sfc::model::ModelIndex step = chart->getControllerItem(init)->index();
  EXPECT_EQ(init, chart->item(step)->getSFCItem());
  EXPECT_EQ(step, chart->getControllerItem(init)->index()) << "one index per item";
  // The first step of a plain project runs no subprogram, so undo further down has to bring it
  // back to none.
  EXPECT_EQ("", chart->data(step, canvo::sfc::model::SubprogramRole).toString().toStdString());

  const auto sub = morlin::sdf::Model::create(project.morlinProject().get(), util::XmlString("Drive"));
  // Given a step, the call both adds the subprogram and assigns it. The single entry carries the
  // text of the assignment, not "Add subprogram".
  project.addSDFModel(sub, step);
  ASSERT_EQ(1, project.undoStack()->count());
  EXPECT_EQ("Set subprogram name to \"Drive\"", project.undoStack()->undoText().toStdString());
  EXPECT_EQ(sub, init->getSDFModel());
  EXPECT_FALSE(chart->getModel()->updatePending()) << "the chart is not left locked";

  project.undoStack()->undo();
  EXPECT_FALSE(init->getSDFModel());
  // The search returns the end iterator for an unknown name, so the same undo that cleared the
  // step also took "Drive" out of the project.
  EXPECT_EQ(project.morlinProject()->getSDFModelsEnd(),
            project.morlinProject()->findSDFModel(util::XmlString("Drive")));
  project.undoStack()->redo();
  EXPECT_EQ(sub, init->getSDFModel());

  // A step that ran another subprogram gets it back.
  const auto stepItem = boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(init->getNext()->getNext());
  ASSERT_TRUE(chart->getControllerItem(stepItem));
  const canvo::sfc::model::ModelIndex second = chart->getControllerItem(stepItem)->index();
  // Fetched before the change, and compared later as a pointer: undo must bring back the same
  // object, not another one with an equal name.
  const auto former = stepItem->getSDFModel();
  ASSERT_TRUE(former);
  project.addSDFModel(morlin::sdf::Model::create(project.morlinProject().get(), util::XmlString("Other")),
                      second);
  EXPECT_EQ("Other", stepItem->getSDFName().toStdString());
  project.undoStack()->undo();
  EXPECT_EQ(former, stepItem->getSDFModel());
}

TEST_F(UndoCommandsTest, ValueTextsFollowTheVariablesType) {
  EXPECT_EQ("0", speed()->valueString().toStdString());
  project.push(new actions::AddGlobalVariable("where", "pose", &project));
  project.push(new actions::AddGlobalVariable("ranges", "floatvector", &project));
  // One wrapper serves both writes below, so valueString() has to follow the variable's present
  // value: first "1.5 2", then "1.5 2 90".
  const auto where = project.getGlobalVariable("where");
  ASSERT_TRUE(where);
  where->variable()->write(tyk::core::variant::Variant(tyk::navigation::Pose(1.5f, 2.0f)));
  EXPECT_EQ("1.5 2", where->valueString().toStdString()) << "no orientation without a valid one";
  where->variable()->write(tyk::core::variant::Variant(tyk::navigation::Pose(1.5f, 2.0f, 3.14159265f / 2)));
  // The pose takes its orientation in radians and the text shows degrees, so half of pi becomes
  // 90.
  EXPECT_EQ("1.5 2 90", where->valueString().toStdString());

  const auto ranges = project.getGlobalVariable("ranges");
  tyk::core::Vector<float> numbers;
  numbers.append(0.5f);
  numbers.append(2.0f);
  ranges->variable()->write(tyk::core::variant::Variant(numbers));
  // Elements are separated by a single space and a whole number loses its fraction, so 0.5 and 2.0
  // become "0.5 2".
  EXPECT_EQ("0.5 2", ranges->valueString().toStdString());
}

} // namespace
