// The robot task panel in the real main window on the X server of the Xvfb fixture: "Upload
// project" shows it, an address is typed, the "Project" tab leads back, an upload is started and
// cancelled, and the turning cog is found on screen in both its pictures. Screenshots go to the
// test artefacts.
#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "ScreenPicture.h"
#include "tyk/qt/tests/WaitFor.h"
#include "vantel/Actions.h"
#include "vantel/LogList.h"
#include "vantel/MainWindow.h"
#include "vantel/RovaloTask.h"
#include "vantel/TaskView.h"
#include "vantel/uploader/View.h"

namespace {

using PanelWindowTest = mainwindowtest::MainWindowFixture;

void keep(QWidget* widget, const QString& name) {
  QDir().mkpath(QStringLiteral(VANTEL2_TEST_ARTEFACTS));
  widget->grab().save(QStringLiteral(VANTEL2_TEST_ARTEFACTS "/%1.png").arg(name));
}

using xvfbtest::showsPicture;

TEST_F(PanelWindowTest, UploadProjectShowsThePanelThatTypesUploadsAndCancels) {
  makeWindow();
  window->resize(1000, 700);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QAction* const upload = vantel::Actions::singleton()->uploadProjectAction;
  vantel::TaskView* const taskView = window->taskView();
  vantel::RovaloTask* const panel = taskView->rovaloTask();
  upload->trigger();
  ASSERT_WAIT_TRUE(panel->isVisible());

  QLineEdit* const field = panel->ipAddressLineEdit();
  QTest::mouseClick(field, Qt::LeftButton);
  field->selectAll();
  QTest::keyClicks(field, QStringLiteral("127.0.0.1"));
  QTest::keyClick(field, Qt::Key_Return);
  vantel::uploader::View* const view = panel->uploadView();
  EXPECT_EQ(view->address(), QStringLiteral("127.0.0.1"));
  keep(window, QStringLiteral("panel_address"));

  QTabBar* const tabs = panel->tabWidget()->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
  ASSERT_WAIT_TRUE(taskView->currentWidget() == taskView->programView());
  EXPECT_FALSE(upload->isChecked());
  upload->trigger();
  ASSERT_WAIT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->tabWidget()->currentIndex(), 1);
  view->on_progressWidget_cancel();

  QWidget* const uploadButton = view->toolBar()->widgetForAction(view->uploadAction());
  ASSERT_TRUE(uploadButton);
  QTest::mouseClick(uploadButton, Qt::LeftButton);
  ASSERT_WAIT_TRUE(view->progressWidget() && view->progressWidget()->isVisible());
  keep(window, QStringLiteral("panel_upload"));
  QPushButton* const cancel = view->progressWidget()->findChild<QPushButton*>();
  ASSERT_TRUE(cancel);
  QTest::mouseClick(cancel, Qt::LeftButton);
  ASSERT_WAIT_TRUE(view->progressWidget() == nullptr);
  EXPECT_EQ(view->logList()->currentText(), QStringLiteral("Current action terminated"));
  EXPECT_TRUE(view->uploadAction()->isEnabled());

  // A running step on screen: both cog pictures show in turn.
  vantel::LogList* const log = view->logList();
  log->addLogEntry(vantel::LogEntry(vantel::LogEntry::Running, QStringLiteral("Loading project ")));
  const auto row = [log] { return log->viewport()->grab(log->visualItemRect(log->item(0))).toImage(); };
  for (int frame : {1, 0}) {
    ASSERT_WAIT_TRUE(showsPicture(row(), vantel::LogList::iconRunning(frame)));
    QDir().mkpath(QStringLiteral(VANTEL2_TEST_ARTEFACTS));
    row().save(QStringLiteral(VANTEL2_TEST_ARTEFACTS "/cog_frame%1.png").arg(frame));
    EXPECT_FALSE(showsPicture(row(), vantel::LogList::iconRunning(1 - frame)));
  }
  keep(window, QStringLiteral("panel_running"));
  upload->setChecked(false);
}

} // namespace
