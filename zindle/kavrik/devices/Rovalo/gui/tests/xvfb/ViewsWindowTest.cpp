// The robot's charger, laser range finder, job and arm edition views as real windows on the X
// server of the Xvfb test fixture: values arriving, a click on "Clear error", the log's context
// menu opened by a right click, and each window's picture grabbed from the X server.
#include <cstdio>
#include <memory>
#include <string>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSharedDataPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "ChargerDialog.h"
#include "DialogTestHost.h"
#include "JobView.h"
#include "LaserRangeFinderDialog.h"
#include "RovaloZKDialog.h"
#include "WindowTestSupport.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/core/LaserScanMessage.h"
#include "tyk/qt/log/Log.h"
#include "tyk/qt/log/View.h"
#include "tyk/qt/tests/WaitFor.h"
#include "tyk/taskra/JobContainer.h"

namespace devicedialogtest {
namespace {

// The folder and the pattern are one literal and arg() puts the name in place of %1, so
// picture("job_window") ends in /job_window.png.
QString picture(const char* name) { return QStringLiteral(DIALOG_ARTEFACTS "/%1.png").arg(name); }

// Only asks for the window: on X it is mapped some time after show() returns. Each test therefore
// waits with qWaitForWindowExposed before it relies on the window being there.
void showWindow(QWidget& window, int width, int height) {
  window.resize(width, height);
  window.show();
  window.raise();
  window.activateWindow();
}

class ViewsWindowTest : public ::testing::Test {
protected:
  void SetUp() override { QDir().mkpath(QStringLiteral(DIALOG_ARTEFACTS)); }
  DialogHost host;
};

TEST_F(ViewsWindowTest, TheChargerWindowShowsNewValuesAndItsButtonTakesARealClick) {
  rovalogui::ChargerDialog dialog(host.delegate, nullptr, 1);
  dialog.translate();
  showWindow(dialog, 320, 300);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  host.refreshState({{"charger1_time", {Variant(3600u)}},
                     {"charger1_batteryVoltage", {Variant(24.5f)}},
                     {"charger1_chargingCurrent", {Variant(1.5f)}},
                     {"charger1_bat1temp", {Variant(25.5f)}},
                     {"charger1_state", {Variant(std::string("Error"))}},
                     {"charger1_error", {Variant(std::string("Battery too hot"))}}});
  EXPECT_EQ(dialog.findChild<QLabel*>("error")->text(), "Battery too hot");
  // Forgetting comes between the state refresh and the click, so that the exact comparison with
  // 1014 below is about the click alone.
  host.forget();
  QPushButton* const button = dialog.findChild<QPushButton*>("clearErrorButton");
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
  EXPECT_EQ(host.requests(), (std::vector<std::string>{"1014"}));
  xvfbtest::saveWindowPicture(&dialog, picture("charger_window"));
}

TEST_F(ViewsWindowTest, TheLaserWindowShowsAScanAndItsLogMenuEndsWithHelp) {
  // Declared before the dialog and so destroyed after it: the action has no parent and must
  // outlive the dialog whose menu shows it.
  QAction help(QStringLiteral("Help on the range finder"), nullptr);
  host.gui.help = &help;
  rovalogui::LaserRangeFinderDialog dialog(host.delegate, nullptr);
  dialog.translate();
  showWindow(dialog, 360, 460);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  tyk::core::LaserScanMessage scan;
  scan.header.seq = 4;
  scan.header.frame_id = "laser";
  // Radians: 1.5707964 is half of pi, and 1.5707964 * 180 / pi gives the 90 that the maximumAngle
  // label must show without decimals.
  scan.angle_min = -1.5707964f;
  scan.angle_max = 1.5707964f;
  auto buffer = plugin::gui::VariableHistoryBuffer::create(1);
  buffer->insert(Variant(scan));
  host.delegate.bundle().addInputHistory("scan0", buffer);
  // The label is read right after flush() with no wait, so the scan has to reach the dialog within
  // this call. The log line further down is waited for instead.
  host.delegate.flush();
  EXPECT_EQ(dialog.findChild<QLabel*>("maximumAngle")->text(), "90");
  host.delegate.messageReceived(static_cast<plugin::plugin::DataRole>(1002),
                                Variant(std::string("window dirty")));
  ASSERT_WAIT_EQ(logLines(dialog.logDocument()), (std::vector<std::string>{"window dirty"}));

  auto* const log = dialog.findChild<tyk::qt::log::View*>("log");
  QWidget* const viewport = log->viewport();
  QTest::mouseMove(viewport, viewport->rect().center());
  QString last;
  // The menu blocks in its own event loop: a timer reads and closes it once it is up.
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      // The text is copied before the menu closes. A menu without actions gives an empty text,
      // which fails the comparison below instead of calling last() on an empty list.
      last = menu->actions().isEmpty() ? QString() : menu->actions().last()->text();
      poll.stop();
      menu->close();
    }
  });
  // The timer must run before the event is sent, since sendEvent does not return until the menu is
  // closed. It repeats because its first shot may come before the menu is up.
  poll.start();
  QContextMenuEvent event(QContextMenuEvent::Mouse, viewport->rect().center(),
                          viewport->mapToGlobal(viewport->rect().center()));
  QApplication::sendEvent(viewport, &event);
  EXPECT_EQ(last, help.text());
  xvfbtest::saveWindowPicture(&dialog, picture("laser_window"));
}

TEST_F(ViewsWindowTest, TheJobWindowShowsTheFleetsJobs) {
  rovalogui::JobView view(host.delegate, nullptr);
  showWindow(view, 420, 200);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // The container is filled before the pointer goes into the Variant. Once the data is shared,
  // writing through this pointer would detach a copy and leave the other holder's data as it was.
  QSharedDataPointer<tyk::taskra::JobContainerData> data(new tyk::taskra::JobContainerData);
  data->container.load(
      R"({"DATA":[{"id":5,"robotid":1,"type":"transport","state":"running","error-state":""},)"
      R"({"id":6,"robotid":2,"type":"charge","state":"waiting","error-state":"low"}]})");
  host.refreshState({{"taskra_joblist", {Variant(data)}}});
  ASSERT_EQ(view.listView()->model()->rowCount(), 2);
  xvfbtest::saveWindowPicture(&view, picture("job_window"));
}

TEST_F(ViewsWindowTest, TheArmEditionWindowShowsItsLog) {
  // Set before the dialog is made, because the answer is expected as the first log line, ahead of
  // the text sent with role 1011.
  host.gui.script = [](const Variant&, const Variant&) { return Variant(QStringLiteral("Kyra arm edition")); };
  rovalogui::RovaloZKDialog dialog(host.delegate, nullptr);
  showWindow(dialog, 320, 200);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  host.delegate.messageReceived(static_cast<plugin::plugin::DataRole>(1011),
                                Variant(QStringLiteral("valve 2 open")));
  ASSERT_WAIT_EQ(logLines(dialog.logDocument()),
                 (std::vector<std::string>{"Kyra arm edition", "valve 2 open"}));
  xvfbtest::saveWindowPicture(&dialog, picture("arm_edition_window"));
}

} // namespace
} // namespace devicedialogtest

int main(int argc, char** argv) {
  // The windows go to the X server of the test fixture; without it the test is skipped.
  QFile display(QStringLiteral(XVFB_STATE "/display"));
  if (!display.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "No X server of the test fixture: skipped\n");
    // Returned before a QApplication exists; a test runner that knows this exit code counts the
    // run as skipped, where 0 would count it as passed.
    return 77;
  }
  // A file holding "99" and a line break gives ":99", as trimmed() drops the break. Both variables
  // must be set before the QApplication, which reads them when it is made.
  qputenv("DISPLAY", ":" + display.readAll().trimmed());
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
