// The robot dialog's Base tab with the real robot device on the simulated robot ("sim"), stepped
// in real time as a run steps it with a camera block in use: the tab shows the measured frame
// rate, and a resolution chosen by keyboard reaches the next frames.
#include <chrono>
#include <fstream>
#include <string>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "BaseDialog.h"
#include "ConnectButton.h"
#include "Dialog.h"
#include "DialogTestHost.h"
#include "RobotRunSupport.h"
#include "Rovalo.h"
#include "Toolbar.h"
#include "WorldPanel.h"
#include "WorldView.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "plugin/simulation/ProjectFolder.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/qt/log/Log.h"
#include "tyk/core/image/Image.h"
#include "tyk/qt/tests/WaitFor.h"

namespace devicedialogtest {
namespace {

class RovaloDialogRunTest : public ::testing::Test {
protected:
  int connectionState() { return devicedialogtest::connectionState(*device.get()); }
  void deliverMessages() { devicedialogtest::deliverMessages(host); }
  /// Steps the device for the given time as the engine does (read, write, 10 ms apart), handing
  /// the frame rate and the changed variables to the tab every 200 ms, as the editor does.
  void run(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    auto nextRefresh = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end) {
      device->read();
      device->write();
      deliverMessages();
      if (std::chrono::steady_clock::now() >= nextRefresh) {
        auto rate = plugin::gui::VariableHistoryBuffer::create(1);
        rate->insert(host.sim.get(devicetest::HostStub::Input, "cameraFrequency0"));
        host.delegate.bundle().addInputHistory("cameraFrequency0", rate);
        host.refreshFromDevice();
        nextRefresh += std::chrono::milliseconds(200);
      }
      QTest::qWait(10);
    }
  }
  unsigned int frameWidth() {
    return host.sim.get(devicetest::HostStub::Input, "cameraImage0").toImage().info().width;
  }
  unsigned int frameHeight() {
    return host.sim.get(devicetest::HostStub::Input, "cameraImage0").toImage().info().height;
  }

  DialogHost host;
  AttachedDevice device{host, "dev_rovalo_sim", "TYK GmbH Rovalo"};
};

TEST_F(RovaloDialogRunTest, TheTabShowsTheFrameRateAndAChosenResolutionReachesTheNextFrames) {
  ASSERT_TRUE(device.get());
  host.setConfig("ipAddress", Variant(std::string("sim")));
  rovalogui::Dialog dialog(host.delegate);
  host.delegate.translate();
  dialog.show();
  rovalogui::BaseDialog* const base = dialog.baseDialog();
  QTest::mouseClick(base->rovalo()->connectButton(), Qt::LeftButton);
  ASSERT_EQ(host.sim.connects, 1);
  ASSERT_WAIT_TRUE(connectionState() == 3);
  ASSERT_WAIT_TRUE((deliverMessages(),
                    base->rovalo()->connectButton()->toolTip() == "Connected to sim.\nA click disconnects."));

  host.setState("numCameras0", Variant(1u));
  device->start();
  run(1500);
  auto* const rate = base->findChild<QLabel*>("frequencyValue");
  const int hertz = rate->text().section(' ', 0, 0).toInt();
  EXPECT_TRUE(rate->text().endsWith(" Hz"));
  EXPECT_GE(hertz, 20) << rate->text().toStdString();
  EXPECT_LE(hertz, 40) << rate->text().toStdString();
  EXPECT_EQ(frameWidth(), 320u);
  dialog.resize(420, 360);
  EXPECT_TRUE(screenshot(dialog, DIALOG_ARTEFACTS, "base_tab_running"));

  auto* const selector = base->findChild<QComboBox*>("resolutionSelector");
  selector->setFocus();
  QTest::keyClick(selector, Qt::Key_Down);
  ASSERT_EQ(selector->currentText(), "640x480");
  run(500);
  EXPECT_EQ(frameWidth(), 640u);
  EXPECT_EQ(frameHeight(), 480u);
  device->stop();
}

// A world file beside the project, named relative to the project's folder in the address: the
// World tab shows the simulator's own pose, follows the robot as a run drives it and clears its
// trail; the tool bar's window shows the same.
class RovaloWorldRunTest : public RovaloDialogRunTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    std::ofstream(folder.filePath("onebox.world.xml").toStdString())
        << "<?xml version=\"1.0\"?>\n<world name=\"One box\">\n  <room width=\"4\" height=\"3\"/>\n"
           "  <start x=\"1\" y=\"1.5\"/>\n  <box x=\"2.5\" y=\"1\" width=\"0.5\" height=\"1\"/>\n</world>\n";
    plugin::simulation::setProjectFolder(folder.path().toStdString());
  }
  void TearDown() override { plugin::simulation::setProjectFolder(std::string()); }
  /// One engine step in lock step: one tick of the simulator.
  void drive(float vx) {
    device->read();
    host.setState("numDriveSystems", Variant(1));
    host.sim.set(devicetest::HostStub::Output, "vx_set", Variant(vx));
    device->write();
  }

  QTemporaryDir folder;
};

TEST_F(RovaloWorldRunTest, TheWorldTabShowsTheSimulatorsPoseAndFollowsTheRobot) {
  ASSERT_TRUE(device.get());
  host.setConfig("ipAddress", Variant(std::string("sim:lockstep:world=onebox.world.xml")));
  rovalogui::Dialog dialog(host.delegate);
  host.delegate.translate();
  ASSERT_TRUE(dialog.tabs()->isTabVisible(2));
  dialog.tabs()->setCurrentIndex(2);
  dialog.resize(500, 420);
  dialog.show();
  rovalogui::WorldPanel* const panel = dialog.worldPanel();
  rovalogui::WorldView* const view = panel->view();
  EXPECT_FALSE(view->hasWorld()) << "not connected yet";
  QTest::mouseClick(dialog.baseDialog()->rovalo()->connectButton(), Qt::LeftButton);
  device->read();
  ASSERT_WAIT_TRUE(connectionState() == 3);
  deliverMessages();
  ASSERT_WAIT_TRUE(view->hasWorld());
  EXPECT_EQ("One box", view->snapshot().world->name);
  EXPECT_EQ(1.0, view->snapshot().pose.x);
  const std::size_t trailAtStart = view->trail().size();

  for (int i = 0; i < 300; ++i) {
    drive(0.3f);
  }
  panel->refresh();
  EXPECT_GT(view->snapshot().pose.x, 1.5);
  EXPECT_LE(view->snapshot().pose.x, 2.3) << "the box stops it";
  EXPECT_GT(view->trail().size(), trailAtStart + 50) << "the trail grows";
  const std::size_t grown = view->trail().size();
  for (int i = 0; i < 2; ++i) {
    panel->refresh();
    EXPECT_EQ(grown, view->trail().size()) << "refreshes without motion keep the whole trail";
  }
  ASSERT_FALSE(view->trail().empty());
  EXPECT_NEAR(1.0, view->trail().front().x, 1e-9) << "the trail starts where the robot was connected";
  EXPECT_FALSE(view->snapshot().bumper);
  for (int i = 0; i < 300; ++i) {
    drive(0.3f);
  }
  panel->refresh();
  EXPECT_TRUE(view->snapshot().bumper) << "against the box";
  EXPECT_NEAR(2.3, view->snapshot().pose.x, 0.005);
  EXPECT_TRUE(screenshot(dialog, DIALOG_ARTEFACTS, "world_tab"));

  QTest::mouseClick(panel->clearTrailButton(), Qt::LeftButton);
  EXPECT_EQ(1u, view->trail().size()) << "a cleared trail starts where the robot stands";
  EXPECT_NEAR(view->snapshot().pose.x, view->trail().front().x, 1e-9);

  rovalogui::Toolbar bar(host.delegate);
  bar.showWorld();
  ASSERT_TRUE(bar.worldWindow());
  EXPECT_TRUE(bar.worldWindow()->isWindow());
  ASSERT_WAIT_TRUE(bar.worldWindow()->view()->hasWorld());
  EXPECT_EQ(view->snapshot().pose.x, bar.worldWindow()->view()->snapshot().pose.x);
  device->close();
}

// A world file that cannot be read ends the connect, and the reason stands in the dialog's log.
TEST_F(RovaloWorldRunTest, ARefusedWorldFileEndsTheConnectWithItsReasonInTheLog) {
  ASSERT_TRUE(device.get());
  std::ofstream(folder.filePath("bad.world.xml").toStdString())
      << "<?xml version=\"1.0\"?>\n<world>\n  <room width=\"4\" height=\"3\"/>\n  <start x=\"1\" "
         "y=\"1.5\"/>\n"
         "  <box x=\"3.8\" y=\"1\" width=\"0.5\" height=\"1\"/>\n</world>\n";
  host.setConfig("ipAddress", Variant(std::string("sim:world=bad.world.xml")));
  rovalogui::Dialog dialog(host.delegate);
  host.delegate.translate();
  dialog.show();
  QTest::mouseClick(dialog.baseDialog()->rovalo()->connectButton(), Qt::LeftButton);
  deliverMessages();
  const QString expected = "World file \"" + folder.filePath("bad.world.xml") +
                           "\", line 5: the box (3.8, 1, 0.5 × 1) lies outside the room (4 × 3)";
  ASSERT_WAIT_TRUE((deliverMessages(), dialog.baseDialog()->logDocument()->toPlainText().contains(expected)));
  EXPECT_EQ(-1, connectionState());
  EXPECT_EQ(dialog.baseDialog()->rovalo()->connectButton()->toolTip(), "Not connected.\n" + expected);
}

} // namespace
} // namespace devicedialogtest
