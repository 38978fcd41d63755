/*
 * Gives tests a shown scene in which a block's dialog can be opened, and catches help requests
 * before a browser gets them. SetUp writes a small help folder, starts the help system on it and
 * raises both skill levels before the scene is made; TearDown starts with the dialog and then
 * takes the help set-up down in reverse order. Tests reach the dialog through the pointer that
 * open() returns or through the guarded member, which also tells them when it is gone.
 */
#ifndef CANVO_TESTS_SDF_UNITDIALOG_UNITDIALOGFIXTURE_H
#define CANVO_TESTS_SDF_UNITDIALOG_UNITDIALOGFIXTURE_H

#include <QDesktopServices>
#include <QPointer>
#include <QSettings>
#include <QUrl>

#include "../../project/EditorTestSupport.h"
#include "../schematic/SceneFixture.h"
#include "canvo/HelpSystem.h"
#include "canvo/project/GlobalVariable.h"
#include "canvo/project/actions/AddGlobalVariable.h"
#include "canvo/project/settings/Skill.h"
#include "canvo/sdf/unitdialog/StateWidget.h"
#include "canvo/sdf/unitdialog/StateWidgetTable.h"
#include "canvo/sdf/unitdialog/UnitDialog.h"
#include "morlin/device/model/VariableDevice.h"

namespace unitdialogtest {

using canvo::project::settings::Skill;
using canvo::sdf::unitdialog::StateWidget;
using canvo::sdf::unitdialog::StateWidgetTable;
using canvo::sdf::unitdialog::UnitDialog;

/// Takes the URLs the help would open, so that no browser starts.
class UrlRecorder : public QObject {
  Q_OBJECT
public:
  QList<QUrl> urls;
public slots:
  // QDesktopServices calls this slot by the name given in SetUp, with the URL as its one argument,
  // so a rename has to be made in both places.
  void open(const QUrl& url) { urls << url; }
};

/// A shown diagram scene with the help system running (its context file names the addition
/// block's dialog) and helpers that open a block's dialog as the diagram's tab does.
class UnitDialogTest : public scenetest::SceneTest {
public:
  void SetUp() override {
    SceneTest::SetUp();
    QSettings().setValue("helpdir", folder.path("help"));
    QDir().mkpath(folder.path("help/en"));
    editortest::writeFile(folder.path("help/en/index.html"), "<html></html>");
    // The two values differ so that a test can tell the dialog's help (9) from the block's main
    // topic (3).
    editortest::writeFile(folder.path("help/helpcontext.xml"),
                          "<help><topic id=\"TYK GmbH Basic Addition\"><main value=\"3\"/>"
                          "<sub name=\"dialog\" value=\"9\"/></topic></help>");
    ASSERT_TRUE(canvo::HelpSystem::init(4));
    // Qt keeps a plain pointer to the recorder, so TearDown has to unset the handler before the
    // fixture goes.
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    project.skill()->setTypeSystemFeatureSkillLevel(Skill::SKILL_ANY);
    project.skill()->setUnitSkillLevel(Skill::SKILL_ANY);
    makeScene();
  }
  void TearDown() override {
    // The dialog has no parent, so one that is still open is freed here, while its scene exists.
    // After a test that closed it the pointer is null and the delete does nothing.
    delete dialog.data();
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_TRUE(canvo::HelpSystem::done());
    QSettings().remove("helpdir");
    SceneTest::TearDown();
  }

  /// The block's dialog, made and shown as a floating window.
  UnitDialog* open(const canvo::sdf::model::ActorItemPtr& b, const QString& name = "UnitDialog_1") {
    dialog = new UnitDialog(name, scene, b->index(), nullptr);
    dialog->resize(420, 360);
    dialog->move(100, 200);
    dialog->show();
    dialog->activateWindow();
    // An ASSERT macro needs a void function, hence EXPECT here; the dialog is returned even if it
    // did not become active.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.data(), 5000));
    return dialog.data();
  }
  /// A global variable of the type and its reader or writer block.
  canvo::sdf::model::ActorItemPtr globalBlock(const char* variable, bool reader, const QPointF& at = QPointF(60, 180)) {
    // Pushing runs the command at once, so the variable exists before its block variant is looked
    // up; it also leaves a command on the undo stack.
    project.undoStack()->push(new canvo::project::actions::AddGlobalVariable(variable, "float", &project));
    morlin::device::model::DeviceInstance* variables = nullptr;
    for (const auto& device : project.devices()) {
      if (dynamic_cast<morlin::device::model::VariableDevice*>(device->deviceInstance().get())) {
        variables = device->deviceInstance().get();
      }
    }
    EXPECT_TRUE(variables);
    const char* type = reader ? "TYK GmbH Global Variable Reader Float" : "TYK GmbH Global Variable Writer Float";
    // The variant is found by name: the variable "counter" with reader set gives "counter reader".
    const auto found = project.morlinProject()->actorVariantRegistry()->getAVD(
        subprogram(), typeId(type), util::XmlString(std::string(variable) + (reader ? " reader" : " writer")), variables);
    EXPECT_TRUE(found) << type;
    // Without a variant the caller gets a null item.
    return found ? model->addActorItem(typeId(type), at, QSize(-1, -1), variables, found->id(), false)
                 : canvo::sdf::model::ActorItemPtr();
  }

  editortest::TempFolder folder;
  UrlRecorder recorder;
  QPointer<UnitDialog> dialog;
};

} // namespace unitdialogtest

#endif
