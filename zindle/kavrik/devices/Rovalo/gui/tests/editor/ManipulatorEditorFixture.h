#ifndef KAVRIK_DEVICES_ROVALO_GUI_TESTS_EDITOR_MANIPULATOREDITORFIXTURE_H
#define KAVRIK_DEVICES_ROVALO_GUI_TESTS_EDITOR_MANIPULATOREDITORFIXTURE_H

#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include <functional>

#include <gtest/gtest.h>

#include "canvo/project/Device.h"
#include "canvo/project/DialogWrapper.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "tyk/core/Vector.h"

namespace manipulatoreditortest {

typedef tyk::core::variant::Variant Variant;
typedef tyk::core::Vector<float> Floats;

/// A project with the robot device and its dialog as the editor makes it from the dialog library,
/// the Manipulator tab in front. The dialog's classes live in the library the editor opened, so
/// the tab's parts are reached by their names, not by their types.
class ManipulatorEditorFixture : public ::testing::Test {
protected:
  /// The robot in a new project; `fill` writes its starting values, which make no undo step.
  void openRobot(const std::function<void(morlin::device::model::DeviceInstance&)>& fill) {
    project.createPlainProject();
    const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(
        util::XmlString("TYK GmbH Rovalo"));
    ASSERT_TRUE(type);
    robot = project.addDevice(type->getId());
    ASSERT_TRUE(robot);
    fill(*robot->deviceInstance());
    project.undoStack()->clear();
    auto* const wrapper = qobject_cast<canvo::project::DialogWrapper*>(robot->widget("dialog", true));
    ASSERT_TRUE(wrapper);
    window = wrapper->deviceDialog()->window();
    auto* const tabs = wrapper->deviceDialog()->findChild<QTabWidget*>();
    ASSERT_TRUE(tabs);
    tabs->setCurrentIndex(1);
    tab = tabs->widget(1);
    ASSERT_TRUE(tab && tab->inherits("rovalogui::ManipulatorDialog"));
    view = tab->findChild<QTableView*>("positions");
    ASSERT_TRUE(view && view->model());
    model = view->model();
  }

  /// Runs the edit and checks that it made one undo step (with the given text, unless empty),
  /// which undo and redo take back and bring again, compared with the saved project.
  void expectOneUndoStep(const std::function<void()>& edit, const char* what,
                         const QString& text = QString()) {
    const QByteArray before = project.saveToMem();
    const int count = project.undoStack()->count();
    edit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return project.undoStack()->count() > count; }, 5000)) << what;
    QApplication::processEvents();
    const QByteArray after = project.saveToMem();
    ASSERT_EQ(project.undoStack()->count(), count + 1) << what;
    if (!text.isEmpty()) {
      EXPECT_EQ(project.undoStack()->text(count), text) << what;
    }
    EXPECT_NE(before, after) << what;
    project.undoStack()->undo();
    EXPECT_EQ(project.saveToMem(), before) << what << ": undo";
    project.undoStack()->redo();
    EXPECT_EQ(project.saveToMem(), after) << what << ": redo";
  }

  Variant config(const char* name) const { return robot->deviceInstance()->readConfigVariable(name); }

  canvo::project::Project project;
  canvo::project::DevicePtr robot;
  QWidget* window = nullptr;
  QWidget* tab = nullptr;
  QTableView* view = nullptr;
  QAbstractItemModel* model = nullptr;
};

} // namespace manipulatoreditortest

#endif
