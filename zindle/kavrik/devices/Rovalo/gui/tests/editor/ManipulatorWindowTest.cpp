// The robot's device dialog as a real window on the X server of the Xvfb fixture, made by the
// editor from the dialog library on a project's robot device, its Manipulator tab in front: a right
// click on an axis cell opens the table's menu, "Edit speed" opens the speed dialog, a speed typed
// and confirmed with Return is written; a name cell edited by double click and keys, the power line
// boxes and "Toggle torque" clicked. Every write is one undo step that undo and redo take back and
// bring again, checked against the saved project; the tab's picture is kept as a test artefact.
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ManipulatorEditorFixture.h"
#include "WindowTestSupport.h"

namespace manipulatoreditortest {
namespace {

const int WaitMs = 5000;

class ManipulatorWindowTest : public ManipulatorEditorFixture {
public:
  void SetUp() override {
    ASSERT_EQ("xcb", QGuiApplication::platformName().toStdString());
    openRobot([](morlin::device::model::DeviceInstance& instance) {
      instance.writeConfigVariable("num_pos", Variant(2));
      Floats position;
      for (float value : {120.0f, 10.0f, 95.6f, 200.0f}) {
        position.append(value);
      }
      instance.writeConfigVariable("pos0", Variant(position));
      instance.writeConfigVariable("pos0_name", Variant(std::string("Start")));
    });
    window->resize(900, 480);
    window->move(20, 40);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, WaitMs));
    window->raise();
    window->activateWindow();
    // Without a window manager the window may stay inactive; keys go to the widgets themselves.
    static_cast<void>(QTest::qWaitForWindowActive(window, 2000));
    QDir().mkpath(artefacts);
  }

  QRect cell(int row, int column) const { return view->visualRect(model->index(row, column)); }

  const QString artefacts = QStringLiteral(CANVO_TEST_ARTEFACTS "/../dev_rovalo_gui_xvfb");
};

TEST_F(ManipulatorWindowTest, MenuSpeedDialogCellEditorBoxesAndButtonByMouseAndKeys) {
  EXPECT_EQ(project.undoStack()->count(), 0) << "opening writes nothing";
  ASSERT_NO_FATAL_FAILURE(xvfbtest::saveWindowPicture(window, artefacts + "/manipulator_tab.png"));

  // A right click on Axis2 of the first row; the menu is the active popup, "Edit speed" is chosen
  // and 42 typed into the speed dialog, confirmed with Return.
  QStringList entries;
  QString title;
  double shown = -1;
  auto* const menuWatch = new QTimer;
  QObject::connect(menuWatch, &QTimer::timeout, [&, menuWatch] {
    auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
      return;
    }
    menuWatch->stop();
    menuWatch->deleteLater();
    for (QAction* action : menu->actions()) {
      entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    auto* const dialogWatch = new QTimer;
    QObject::connect(dialogWatch, &QTimer::timeout, [&, dialogWatch] {
      auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) {
        return;
      }
      dialogWatch->stop();
      dialogWatch->deleteLater();
      title = dialog->windowTitle();
      auto* const speed = dialog->findChild<QDoubleSpinBox*>("speed");
      if (!speed) {
        dialog->reject();
        return;
      }
      shown = speed->value();
      QLineEdit* const line = speed->findChild<QLineEdit*>();
      line->setFocus();
      line->selectAll();
      QTest::keyClicks(line, "42");
      QTest::keyClick(line, Qt::Key_Return);
    });
    dialogWatch->start(10);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                      menu->actionGeometry(menu->actions().front()).center());
  });
  menuWatch->start(10);
  expectOneUndoStep(
      [&] { QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, cell(0, 2).center()); },
      "speed");
  EXPECT_EQ(entries.front(), "Edit speed");
  EXPECT_TRUE(entries.contains("Remove position 1"));
  EXPECT_EQ(title, "Position 1, axis 2: speed");
  EXPECT_EQ(shown, 143.0);
  const Floats stored = config("pos0").get<Floats>();
  ASSERT_EQ(stored.size(), 18);
  EXPECT_FLOAT_EQ(stored[2], 95.6f) << "the position is kept";
  EXPECT_FLOAT_EQ(stored[3], 42.0f);

  // The second row's name by double click and keys.
  expectOneUndoStep(
      [&] {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell(1, 0).center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell(1, 0).center());
        QLineEdit* line = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (line = view->viewport()->findChild<QLineEdit*>()) && line->isVisible(); }, WaitMs));
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, "Ablage");
        QTest::keyClick(line, Qt::Key_Return);
      },
      "name");
  EXPECT_EQ(config("pos1_name").toString(), "Ablage");

  QCheckBox* const box = tab->findChild<QCheckBox*>("line0");
  ASSERT_TRUE(box);
  expectOneUndoStep(
      [&] { QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2)); },
      "power line 1");
  EXPECT_TRUE(config("line0_enabled").toBool());

  const int before = project.undoStack()->count();
  QTest::mouseClick(tab->findChild<QPushButton*>("toggleTorque"), Qt::LeftButton);
  EXPECT_EQ(project.undoStack()->count(), before) << "the torque command writes nothing";
  ASSERT_NO_FATAL_FAILURE(xvfbtest::saveWindowPicture(window, artefacts + "/manipulator_tab_edited.png"));
}

} // namespace
} // namespace manipulatoreditortest
