// The robot dialog's Base tab with the real robot device on the simulated robot ("sim"), stepped
// in real time as a run steps it with a camera block in use: the tab shows the measured frame
// rate, and a resolution chosen by keyboard reaches the next frames.
#include <chrono>
#include <string>

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "BaseDialog.h"
#include "ConnectButton.h"
#include "Dialog.h"
#include "DialogTestHost.h"
#include "RobotRunSupport.h"
#include "Rovalo.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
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
  ASSERT_WAIT_TRUE((deliverMessages(), base->rovalo()->connectButton()->toolTip() == "Connected to sim."));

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

} // namespace
} // namespace devicedialogtest
