// The Manipulator tab with the real robot device: on the simulated robot ("sim"), stepped in real
// time as a run steps it, "Add position" stores the arm's pose, which the next refresh shows, and a
// stored row selected by "select_pos" drives the arm there; on a scripted robot the power line
// switches and "Toggle torque" arrive as the robot's calls.
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "ConnectButton.h"
#include "BaseDialog.h"
#include "Dialog.h"
#include "DialogTestHost.h"
#include "RobotRunSupport.h"
#include "ManipulatorDialog.h"
#include "PositionModel.h"
#include "PositionView.h"
#include "Rovalo.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/Vector.h"
#include "tyk/qt/tests/WaitFor.h"
#include "tyk/rovalo/api2/GrapplerReadings.h"
#include "tyk/rovalo/api2/ScriptedRobot.h"

namespace devicedialogtest {
namespace {

using rovalogui::ManipulatorDialog;
using rovalogui::PositionModel;
using tyk::rovalo::api2::ScriptedRobot;

class ManipulatorRunTest : public ::testing::Test {
protected:
  void SetUp() override {
    host.setConfig("num_pos_max", Variant(5));
    host.setConfig("num_pos", Variant(0));
    for (int n = 0; n < 5; ++n) {
      host.setConfig(PositionModel::positionName(n), Variant(tyk::core::Vector<float>()));
      host.setConfig(PositionModel::nameName(n), Variant(std::string()));
    }
    host.sim.set(devicetest::HostStub::Output, "select_pos", Variant(-1));
  }
  int connectionState() { return devicedialogtest::connectionState(*device.get()); }
  void deliverMessages() { devicedialogtest::deliverMessages(host); }
  /// Opens the dialog and connects through the Base tab's button to the given address.
  void connectTo(const std::string& address) {
    host.setConfig("ipAddress", Variant(address));
    dialog = std::make_unique<rovalogui::Dialog>(host.delegate);
    host.delegate.translate();
    dialog->resize(900, 500);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QTest::mouseClick(dialog->baseDialog()->rovalo()->connectButton(), Qt::LeftButton);
    ASSERT_WAIT_TRUE(connectionState() == 3);
    dialog->tabs()->setCurrentIndex(1);
    tab = qobject_cast<ManipulatorDialog*>(dialog->tabs()->widget(1));
    ASSERT_TRUE(tab);
  }
  /// Steps the device as the engine does, 10 ms apart, refreshing the tab as the editor does,
  /// until the condition holds (at most 5 s).
  bool runUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      device->read();
      device->write();
      deliverMessages();
      host.refreshFromDevice();
      if (condition()) {
        return true;
      }
      QTest::qWait(10);
    }
    return false;
  }
  float angle(int axis) {
    const auto readings = host.sim.get(devicetest::HostStub::Input, "manipulator_readings")
                              .get<tyk::rovalo::api2::QtGrapplerReadings>();
    return readings.readings().angles[axis];
  }
  void setOutput(const std::string& name, const Variant& value) {
    host.sim.set(devicetest::HostStub::Output, name, value);
  }
  std::string cell(int row, int column) {
    return tab->model()->data(tab->model()->index(row, column)).toString().toStdString();
  }
  /// A right click on the cell and the menu entry with this text.
  void choose(int row, int column, const QString& entry) {
    auto* const timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, entry] {
      auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) {
        return;
      }
      timer->stop();
      timer->deleteLater();
      for (QAction* action : menu->actions()) {
        if (action->text() == entry) {
          action->trigger();
        }
      }
      menu->close();
    });
    timer->start(10);
    const QRect rect = row < 0 ? QRect(QPoint(5, 5), QSize(1, 1))
                               : tab->view()->visualRect(tab->model()->index(row, column));
    QTest::mouseClick(tab->view()->viewport(), Qt::RightButton, Qt::NoModifier, rect.center());
  }

  DialogHost host;
  AttachedDevice device{host, "dev_rovalo_sim", "TYK GmbH Rovalo"};
  std::unique_ptr<rovalogui::Dialog> dialog;
  ManipulatorDialog* tab = nullptr;
};

TEST_F(ManipulatorRunTest, AStoredPoseIsShownAndASelectedRowDrivesTheArmThere) {
  ASSERT_TRUE(device.get());
  ASSERT_NO_FATAL_FAILURE(connectTo("sim"));
  device->start();
  // Drive the arm's first axis to 30 degrees with the set points, as blocks would.
  setOutput("axis0_setpos", Variant(30.0f));
  setOutput("axis0_setspeed", Variant(100.0f));
  ASSERT_TRUE(runUntil([&] { return std::fabs(angle(0) - 30.0f) < 0.01f; })) << angle(0);
  EXPECT_EQ(tab->model()->rowCount(), 0);

  host.forget();
  choose(-1, -1, "Add position");
  EXPECT_EQ(host.requests(), (std::vector<std::string>{"1007"}));
  ASSERT_TRUE(runUntil([&] { return tab->model()->rowCount() == 1; }));
  EXPECT_EQ(cell(0, 1), "30 [10]");
  EXPECT_EQ(cell(0, 2), "0 [10]");
  EXPECT_EQ(cell(0, 3), "0 [10]");
  for (int column = 4; column < 10; ++column) {
    EXPECT_EQ(cell(0, column), "0 [0]") << column;
  }
  EXPECT_TRUE(screenshot(*dialog, DIALOG_ARTEFACTS, "manipulator_tab_running"));

  // Away to 25 degrees, then the stored row brings it back at its stored speed of 10 degrees/s.
  setOutput("axis0_setpos", Variant(25.0f));
  ASSERT_TRUE(runUntil([&] { return std::fabs(angle(0) - 25.0f) < 0.01f; })) << angle(0);
  setOutput("select_pos", Variant(0));
  ASSERT_TRUE(runUntil([&] { return std::fabs(angle(0) - 30.0f) < 0.01f; })) << angle(0);
  device->stop();
}

TEST_F(ManipulatorRunTest, LineAndTorqueCommandsReachTheRobot) {
  const auto robot = ScriptedRobot::create("manipulator");
  ASSERT_TRUE(device.get());
  ASSERT_NO_FATAL_FAILURE(connectTo("script:manipulator"));
  robot->clearCalls();
  QCheckBox* const line = tab->lines()[2];
  QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(4, line->height() / 2));
  QTest::mouseClick(tab->toggleTorque(), Qt::LeftButton);
  QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(4, line->height() / 2));
  ASSERT_TRUE(robot->waitForLine("Grappler::setPowerEnabled 2 0", std::chrono::seconds(5)));
  std::vector<std::string> grappler;
  for (const std::string& call : robot->lines()) {
    if (call.compare(0, 10, "Grappler::") == 0) {
      grappler.push_back(call);
    }
  }
  EXPECT_EQ(grappler, (std::vector<std::string>{"Grappler::setPowerEnabled 2 1", "Grappler::toggleTorque",
                                                "Grappler::setPowerEnabled 2 0"}));
  EXPECT_FALSE(host.config("line2_enabled").toBool());
  robot->unregister();
}

} // namespace
} // namespace devicedialogtest
