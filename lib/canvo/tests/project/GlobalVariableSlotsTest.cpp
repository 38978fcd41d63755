// Adding, removing and renaming global variables through the project's actions, as the variable
// manager does: the dialogs driven by keys, the names they accept, the undo commands pushed, and
// the refusal to remove a variable in use.
#include <functional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "canvo/project/Device.h"
#include "canvo/project/GlobalVariable.h"
#include "canvo/project/Project.h"
#include "canvo/project/actions/AddGlobalVariable.h"
#include "canvo/variablemanager/NameValidator.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"

using canvo::project::Project;

namespace {

// Runs `drive` on the modal dialog that the next action opens, once it is shown.
void onModalDialog(const std::function<void(QWidget*)>& drive) {
  // A modal dialog runs its own event loop inside the trigger that opens it, so the driver must be
  // queued before the action is triggered; the zero timer then fires in that loop. `drive` is
  // copied, but what it captures by reference has to live until the trigger returns.
  QTimer::singleShot(0, [drive] {
    QWidget* const dialog = QApplication::activeModalWidget();
    // A failed ASSERT leaves only this lambda: `drive` is skipped and the test goes on to its own
    // checks.
    ASSERT_NE(nullptr, dialog);
    drive(dialog);
  });
}

QPushButton* okButton(QWidget* dialog) {
  // Finds Ok by its standard button, so the text on it does not matter. The dialog must hold a
  // QDialogButtonBox with an Ok button.
  return dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

class GlobalVariableSlotsTest : public ::testing::Test {
protected:
  void SetUp() override {
    project.createPlainProject();
    project.push(new canvo::project::actions::AddGlobalVariable("speed", "float", &project));
    // Clearing drops the command without undoing it, so "speed" stays in the project and the tests
    // count just the commands they cause themselves.
    project.undoStack()->clear();
  }
  Project project;
};

TEST(NameValidatorTest, AcceptsFreeValidNamesOnly) {
  Project project;
  project.createPlainProject();
  project.push(new canvo::project::actions::AddGlobalVariable("speed", "float", &project));
  // A null variable stands for a name being chosen for a new variable; passing an existing
  // variable exempts that variable's own name from the check for taken ones.
  canvo::variablemanager::NameValidator fresh(&project, canvo::project::GlobalVariablePtr(), nullptr);
  canvo::variablemanager::NameValidator own(&project, project.getGlobalVariable("speed"), nullptr);
  struct Case {
    const char* text;
    QValidator::State fresh;
    QValidator::State own;
  };
  // Names compare case-sensitively, so "Speed" is free beside "speed". A leading digit, a blank, a
  // non-ASCII letter and the empty text are all Intermediate rather than Invalid: a line edit
  // refuses the keystroke on Invalid, while Intermediate lets the user type on.
  for (const Case& c : {Case{"speed", QValidator::Intermediate, QValidator::Acceptable},
                        Case{"Speed", QValidator::Acceptable, QValidator::Acceptable},
                        Case{"_a1", QValidator::Acceptable, QValidator::Acceptable},
                        Case{"1a", QValidator::Intermediate, QValidator::Intermediate},
                        Case{"", QValidator::Intermediate, QValidator::Intermediate},
                        Case{"a b", QValidator::Intermediate, QValidator::Intermediate},
                        Case{"grün", QValidator::Intermediate, QValidator::Intermediate}}) {
    // The literals are read as UTF-8 because of "grün". validate() takes the text and the position
    // by non-const reference, so both need to be variables.
    QString text = QString::fromUtf8(c.text);
    int pos = 0;
    EXPECT_EQ(c.fresh, fresh.validate(text, pos)) << c.text;
    EXPECT_EQ(c.own, own.validate(text, pos)) << c.text;
  }
}

TEST_F(GlobalVariableSlotsTest, AddAsksForNameAndType) {
  // Starts as true so that the check after the trigger also fails when the driver does not get as
  // far as reading the button.
  bool okWhileTaken = true;
  onModalDialog([&okWhileTaken](QWidget* dialog) {
    EXPECT_EQ("Add variable", dialog->windowTitle().toStdString());
    QLineEdit* const name = dialog->findChild<QLineEdit*>();
    QTest::keyClicks(name, "speed");
    okWhileTaken = okButton(dialog)->isEnabled();
    auto* const types = dialog->findChild<QComboBox*>();
    EXPECT_EQ(4, types->count());
    EXPECT_EQ("floatvector", types->itemText(3).toStdString());
    // Without clearing, the typed keys would be appended to the taken name and give "speedpose_1".
    name->clear();
    QTest::keyClicks(name, "pose_1");
    // Index 1 is the type "pose", which the added variable is checked for below.
    dialog->findChild<QComboBox*>()->setCurrentIndex(1);
    QTest::mouseClick(okButton(dialog), Qt::LeftButton);
  });
  // Returns once the dialog is closed, so the driver has run by then and the local it captured is
  // still alive.
  project.addGlobalVariableAction()->trigger();
  EXPECT_FALSE(okWhileTaken) << "a taken name is not accepted";
  const canvo::project::GlobalVariablePtr added = project.getGlobalVariable("pose_1");
  ASSERT_TRUE(added);
  EXPECT_EQ("pose", added->type().toStdString());
  ASSERT_EQ(1, project.undoStack()->count());
  EXPECT_EQ("Add global variable \"pose_1\".", project.undoStack()->text(0).toStdString());

  // Escape rejects the dialog; the count stays at the one command from the first half of the test.
  onModalDialog([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
  project.addGlobalVariableAction()->trigger();
  EXPECT_EQ(1, project.undoStack()->count()) << "cancel adds nothing";
}

TEST_F(GlobalVariableSlotsTest, RenameTakesTheVariableFromTheActionData) {
  // The action has no data yet. No driver is queued either, as no dialog is expected to open here.
  project.renameGlobalVariableAction()->trigger();
  EXPECT_EQ(0, project.undoStack()->count()) << "without a variable nothing happens";

  // The action carries its target in its data, wrapped in a QVariant, so the data must be set
  // before each trigger that is to do something.
  project.renameGlobalVariableAction()->setData(QVariant::fromValue(project.getGlobalVariable("speed")));
  onModalDialog([](QWidget* dialog) {
    EXPECT_EQ("Rename variable", dialog->windowTitle().toStdString());
    QLineEdit* const name = dialog->findChild<QLineEdit*>();
    EXPECT_TRUE(name->text().isEmpty());
    QTest::keyClicks(name, "speed");
    // Here the variable's own name counts as taken, the outcome NameValidatorTest shows for a
    // validator given no variable.
    EXPECT_FALSE(okButton(dialog)->isEnabled()) << "its own name is refused too";
    name->clear();
    QTest::keyClicks(name, "velocity");
    // Return in the line edit presses the dialog's default button, so this accepts by keyboard
    // where the add test uses the mouse.
    QTest::keyClick(name, Qt::Key_Return);
  });
  project.renameGlobalVariableAction()->trigger();
  EXPECT_TRUE(project.getGlobalVariable("velocity"));
  EXPECT_FALSE(project.getGlobalVariable("speed"));
  ASSERT_EQ(1, project.undoStack()->count());
  EXPECT_EQ("Rename global variable \"speed\" to \"velocity\".", project.undoStack()->text(0).toStdString());
  // An empty QVariant yields a null pointer here. The reset keeps a later trigger from acting on a
  // variable left over from this one.
  EXPECT_FALSE(project.renameGlobalVariableAction()->data().value<canvo::project::GlobalVariablePtr>())
      << "the action's data is reset";
  project.undoStack()->undo();
  EXPECT_TRUE(project.getGlobalVariable("speed"));
}

TEST_F(GlobalVariableSlotsTest, RemovePushesTheCommandForAnUnusedVariable) {
  project.removeGlobalVariableAction()->setData(QVariant::fromValue(project.getGlobalVariable("speed")));
  // No driver is queued: an unused variable goes without any question to the user.
  project.removeGlobalVariableAction()->trigger();
  EXPECT_FALSE(project.getGlobalVariable("speed"));
  ASSERT_EQ(1, project.undoStack()->count());
  EXPECT_EQ("Remove global variable \"speed\".", project.undoStack()->text(0).toStdString());
  project.undoStack()->undo();
  EXPECT_TRUE(project.getGlobalVariable("speed"));
  project.removeGlobalVariableAction()->trigger();
  EXPECT_EQ(1, project.undoStack()->count()) << "the data was reset: nothing more happens";
}

TEST_F(GlobalVariableSlotsTest, RemoveRefusesAVariableInUseWithAMessage) {
  // A unit named like the variable in the plain project's subprogram uses it.
  const auto& model = project.morlinProject();
  // Takes the first subprogram, so the plain project must hold at least one.
  const morlin::sdf::ModelPtr subprogram = *model->getSDFModelsBegin();
  boost::shared_ptr<morlin::device::model::DeviceInstance> generic;
  for (const auto& device : project.devices()) {
    if (device->deviceInstance()->instanceName().toStdString() == "Generic") {
      generic = device->deviceInstance();
    }
  }
  ASSERT_TRUE(generic);
  // A unit is made in three steps: the type's id from its name, the variant for that type on the
  // given device, and the vertex that refers to the variant by id.
  const auto type =
      morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString("TYK GmbH Basic Addition"));
  const auto variant =
      model->actorVariantRegistry()->getAVD(subprogram, type, util::XmlString("Addition"), generic.get());
  ASSERT_TRUE(variant);
  // The name alone makes this a use of the variable: the unit is an addition, not a variable
  // reader, and still blocks the removal. It goes straight into the graph, past the undo stack.
  ASSERT_TRUE(
      subprogram->getSDFGraph()->addVertex(type, util::XmlString("speed"), generic.get(), variant->id()));

  std::string title, text;
  onModalDialog([&title, &text](QWidget* dialog) {
    auto* const box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(nullptr, box);
    // Title and text are copied out while the box is open, since it is gone once the trigger
    // returns.
    title = box->windowTitle().toStdString();
    text = box->text().toStdString();
    QTest::keyClick(box, Qt::Key_Return);
  });
  project.removeGlobalVariableAction()->setData(QVariant::fromValue(project.getGlobalVariable("speed")));
  project.removeGlobalVariableAction()->trigger();
  EXPECT_EQ("Variable can not be removed because it is used in at least one subprogram.", text);
  EXPECT_EQ(QCoreApplication::applicationName().toStdString(), title);
  EXPECT_TRUE(project.getGlobalVariable("speed")) << "the variable stays";
  // Zero covers both steps: the refused removal pushes nothing, and the unit was added without a
  // command.
  EXPECT_EQ(0, project.undoStack()->count());
}

} // namespace
