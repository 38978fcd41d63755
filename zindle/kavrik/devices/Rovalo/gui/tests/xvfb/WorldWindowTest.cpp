// The window of the simulated robot's world that the tool bar opens, as a real window on the X
// server of the Xvfb fixture, with the real robot device on the simulator in lock step: the robot
// is drawn where the simulator has it and moves when the simulator moves it (the pixels at its
// place in two pictures of the window), its trail grows and a click on "Clear trail" clears it.
#include <fstream>
#include <string>

#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "DialogTestHost.h"
#include "Toolbar.h"
#include "WindowTestSupport.h"
#include "WorldPanel.h"
#include "WorldView.h"
#include "plugin/simulation/ProjectFolder.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/qt/tests/WaitFor.h"

namespace devicedialogtest {
namespace {

class WorldWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    QDir().mkpath(QStringLiteral(DIALOG_ARTEFACTS));
    ASSERT_TRUE(folder.isValid());
    plugin::simulation::setProjectFolder(folder.path().toStdString());
  }
  void TearDown() override {
    if (device.get()) {
      device->close();
    }
    plugin::simulation::setProjectFolder(std::string());
  }
  void writeWorld(const std::string& name, const std::string& body) {
    std::ofstream(folder.filePath(QString::fromStdString(name)).toStdString()) << "<?xml version=\"1.0\"?>\n"
                                                                               << body;
  }
  /// Connects the device at the address, as the tool bar's button does, and opens the world's
  /// window from the tool bar.
  rovalogui::WorldPanel* open(rovalogui::Toolbar& bar, const std::string& address) {
    host.setConfig("ipAddress", Variant(address));
    device->open();
    device->read();
    EXPECT_TRUE(QTest::qWaitFor([&] { return state() == 3; }, 10000));
    QTest::mouseClick(bar.worldButton(), Qt::LeftButton);
    rovalogui::WorldPanel* const window = bar.worldWindow();
    EXPECT_TRUE(window);
    if (window) {
      window->resize(640, 520);
      xvfbtest::showWindow(window, QPoint(20, 20));
      EXPECT_TRUE(QTest::qWaitFor([&] { return window->view()->hasWorld(); }, 10000));
    }
    return window;
  }
  int state() {
    return device->simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(1005)), Variant())
        .toInt();
  }
  /// Engine steps in lock step, each one tick of the simulator.
  void drive(int steps, float vx, float omega) {
    for (int i = 0; i < steps; ++i) {
      device->read();
      host.setState("numDriveSystems", Variant(1));
      host.sim.set(devicetest::HostStub::Output, "vx_set", Variant(vx));
      host.sim.set(devicetest::HostStub::Output, "omega_set", Variant(omega));
      device->write();
    }
  }
  static QImage grab(QWidget* window) {
    window->repaint();
    QCoreApplication::processEvents();
    return window->screen()->grabWindow(window->winId()).toImage();
  }
  /// The colour the window shows at a point of the room (metres).
  static QColor at(const QImage& picture, rovalogui::WorldPanel* window, double x, double y) {
    const QPointF p = window->view()->mapTo(window, window->view()->toView(x, y).toPoint());
    return picture.pixelColor(p.toPoint() * picture.devicePixelRatio());
  }
  static bool robotFill(const QColor& c) { return c.blue() > c.red() + 30 && c.green() > 150; }
  static bool floorColour(const QColor& c) {
    return c.red() > 220 && c.green() > 220 && c.blue() > 210 && c.blue() <= c.red();
  }
  static bool trailColour(const QColor& c) { return c.red() < 160 && c.blue() > c.red() + 60; }

  QTemporaryDir folder;
  DialogHost host;
  AttachedDevice device{host, "dev_rovalo_sim", "TYK GmbH Rovalo"};
};

TEST_F(WorldWindowTest, TheRobotIsDrawnWhereTheSimulatorHasItItsTrailGrowsAndClears) {
  ASSERT_TRUE(device.get());
  writeWorld("onebox.world.xml", "<world name=\"One box\">\n  <room width=\"4\" height=\"3\"/>\n"
                                 "  <start x=\"0.8\" y=\"1.5\"/>\n"
                                 "  <box x=\"2.5\" y=\"1\" width=\"0.5\" height=\"1\"/>\n</world>\n");
  rovalogui::Toolbar bar(host.delegate);
  rovalogui::WorldPanel* const window = open(bar, "sim:lockstep:world=onebox.world.xml");
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), "Robot world");
  const double x0 = window->view()->snapshot().pose.x;
  EXPECT_EQ(0.8, x0);
  const QImage before = grab(window);
  // Beside the heading's line and off the trail, inside the robot's outline.
  EXPECT_TRUE(robotFill(at(before, window, x0, 1.4))) << at(before, window, x0, 1.4).name().toStdString();
  EXPECT_TRUE(floorColour(at(before, window, x0 + 0.6, 1.4)))
      << at(before, window, x0 + 0.6, 1.4).name().toStdString();

  drive(200, 0.3f, 0.0f);
  ASSERT_WAIT_TRUE(window->view()->snapshot().pose.x > x0 + 0.5);
  const double x1 = window->view()->snapshot().pose.x;
  QImage after;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        after = grab(window);
        return robotFill(at(after, window, x1, 1.4));
      },
      5000));
  EXPECT_NE(before.pixelColor(window->view()->mapTo(window, window->view()->toView(x0, 1.4).toPoint())),
            after.pixelColor(window->view()->mapTo(window, window->view()->toView(x0, 1.4).toPoint())))
      << "the robot left its place";
  EXPECT_TRUE(floorColour(at(after, window, x0, 1.4))) << at(after, window, x0, 1.4).name().toStdString();
  EXPECT_TRUE(robotFill(at(after, window, x1, 1.4))) << at(after, window, x1, 1.4).name().toStdString();
  const double middle = (x0 + x1) / 2 - 0.1;
  EXPECT_TRUE(trailColour(at(after, window, middle, 1.5)))
      << at(after, window, middle, 1.5).name().toStdString();
  EXPECT_GT(window->view()->trail().size(), 50u);
  xvfbtest::saveWindowPicture(window, QStringLiteral(DIALOG_ARTEFACTS "/world_window_trail.png"));

  QTest::mouseClick(window->clearTrailButton(), Qt::LeftButton);
  EXPECT_EQ(1u, window->view()->trail().size());
  // The X server shows the new picture once the window's drawing reached it.
  QImage cleared;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        cleared = grab(window);
        return floorColour(at(cleared, window, middle, 1.5));
      },
      5000))
      << at(cleared, window, middle, 1.5).name().toStdString();
  EXPECT_TRUE(robotFill(at(cleared, window, x1, 1.4)));

  // Resized, the room keeps its proportions; zoomed by the wheel and "Fit" shows it whole again.
  const double scale = window->view()->scale();
  window->resize(900, 520);
  ASSERT_WAIT_TRUE(window->view()->width() > 800);
  EXPECT_NEAR(window->view()->toView(4, 0).x() - window->view()->toView(0, 0).x(),
              (window->view()->toView(0, 0).y() - window->view()->toView(0, 3).y()) * 4 / 3, 1.0);
  EXPECT_GE(window->view()->scale(), scale);
  const double unzoomed = window->view()->scale();
  const QPoint centre = window->view()->rect().center();
  QWheelEvent wheel(QPointF(centre), QPointF(window->view()->mapToGlobal(centre)), QPoint(), QPoint(0, 240),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(window->view(), &wheel);
  EXPECT_NEAR(unzoomed * 1.25 * 1.25, window->view()->scale(), 1e-9) << "two wheel steps";
  const double zoomed = window->view()->scale();
  QTest::mouseClick(window->fitButton(), Qt::LeftButton);
  EXPECT_LT(window->view()->scale(), zoomed);
}

// The picture of the README: the obstacle course with the laser scan and the camera on.
TEST_F(WorldWindowTest, TheWindowShowsTheObstacleCourseWithScanAndCamera) {
  ASSERT_TRUE(device.get());
  const std::string course = std::string(EXAMPLES_DIR) + "/obstacles.world.xml";
  host.setState("numCameras0", Variant(1u));
  host.setState("numLaserRangeFinders0", Variant(1u));
  rovalogui::Toolbar bar(host.delegate);
  rovalogui::WorldPanel* const window = open(bar, "sim:lockstep:world=" + course);
  ASSERT_TRUE(window);
  device->start();
  drive(150, 0.3f, 0.0f);
  drive(160, 0.0f, -1.0f);
  drive(120, 0.25f, 0.0f);
  drive(40, 0.0f, 0.0f);
  ASSERT_WAIT_TRUE(!window->view()->snapshot().scan.empty() && window->view()->snapshot().cameraOn);
  window->view()->fit();
  xvfbtest::saveWindowPicture(window, QStringLiteral(DIALOG_ARTEFACTS "/world_window.png"));
  device->stop();
}

} // namespace
} // namespace devicedialogtest
