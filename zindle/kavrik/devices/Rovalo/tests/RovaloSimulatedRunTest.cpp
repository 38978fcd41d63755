// The device's step cycle, as the engine drives it, against the simulated robot in lock step.
#include <cmath>

#include "RovaloFixture.h"
#include "tyk/core/LaserScanMessage.h"
#include "tyk/core/image/Image.h"
#include "tyk/rovalo/api2/SimulatedRobot.h"

namespace rovalotest {
namespace {

using tyk::rovalo::api2::registerBackend;
using tyk::rovalo::api2::SimulatedRobot;

// Runs the device against a SimulatedRobot in place of a real connection. LockStep ties the
// simulation's ticks to the device's reads, so a test can compare poses exactly or nearly so.
class RovaloSimulatedRunTest : public RovaloFixture {
protected:
  void SetUp() override {
    RovaloFixture::SetUp();
    sim = std::make_shared<SimulatedRobot>(SimulatedRobot::LockStep);
    // The name registered here is the one stored as ipAddress below, so the registration comes
    // before open().
    registerBackend("rovalo-sim", sim);
    setConfig("ipAddress", Variant(std::string("rovalo-sim")));
    device->open();
    ASSERT_TRUE(waitFor([&] { return exec(1005).toInt() == 3; }));
    // Both counters are set before start(), which selects the cameras and scanners counted by
    // then.
    setState("numCameras0", Variant(1u));
    setState("numLaserRangeFinders0", Variant(1u));
    device->start();
  }
  void TearDown() override {
    // The device goes first, while the simulated robot it talks to is still registered under its
    // name.
    device.reset();
    registerBackend("rovalo-sim", nullptr);
    RovaloFixture::TearDown();
  }
  void drive(float vx) {
    // The drive is counted anew in each step because read() sets numDriveSystems back to 0.
    step([&] {
      setState("numDriveSystems", Variant(1));
      setOutput("vx_set", Variant(vx));
    });
  }

  std::shared_ptr<SimulatedRobot> sim;
};

TEST_F(RovaloSimulatedRunTest, SetPointsMoveTheRobotAndItsOdometryArrivesInTheNextStep) {
  const SimulatedRobot::Pose start = sim->pose();
  for (int i = 0; i < 50; ++i) {
    drive(0.2f);
  }
  const SimulatedRobot::Pose moved = sim->pose();
  EXPECT_GT(moved.x - start.x, 0.05);
  device->read();
  // One more tick happened in this read: the odometry reported is of this step's pose.
  EXPECT_NEAR(sim->pose().x - start.x, input("odometry_x").get<double>(), 1e-9);
  EXPECT_GT(input("vx_current").get<float>(), 0.15f);
  EXPECT_TRUE(input("connection_connected").toBool());

  // One step with odometry_set moves the reported pose to (1, 2, 0.5), whatever distance was
  // driven before.
  step([&] {
    setOutput("odometry_set", Variant(true));
    setOutput("odometry_set_x", Variant(1.0f));
    setOutput("odometry_set_y", Variant(2.0f));
    setOutput("odometry_set_phi", Variant(0.5f));
  });
  device->read();
  EXPECT_NEAR(1.0, input("odometry_x").get<double>(), 0.01);
  EXPECT_NEAR(2.0, input("odometry_y").get<double>(), 0.01);
  EXPECT_NEAR(0.5, input("odometry_phi").get<double>(), 1e-6);
}

TEST_F(RovaloSimulatedRunTest, CameraAndScannerDeliverWhileUsedAndStopSwitchesAllOff) {
  for (int i = 0; i < 12; ++i) {
    drive(0.1f);
  }
  const tyk::core::image::Image image = input("cameraImage0").toImage();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(320u, image.info().width);
  EXPECT_TRUE(image.customDataConst().contains("calib_camera_matrix"));
  EXPECT_GT(input("cameraFrequency0").get<float>(), 0.0f) << "measured in wall-clock time";
  const tyk::core::LaserScanMessage scan = input("scan0").get<tyk::core::LaserScanMessage>();
  EXPECT_EQ(SimulatedRobot::ScanBeams, scan.ranges.size());

  device->stop();
  // Counted after stop(), so a write made by stop() itself would not disturb the comparison with
  // the 150 reads below.
  const int frames = host.writes(HostStub::Input, "cameraImage0");
  const int scans = host.writes(HostStub::Input, "scan0");
  for (int i = 0; i < 150; ++i) {
    device->read();
  }
  EXPECT_EQ(frames, host.writes(HostStub::Input, "cameraImage0"));
  EXPECT_EQ(scans, host.writes(HostStub::Input, "scan0"));
  EXPECT_EQ(0.0f, input("motor0_velocity").get<float>()) << "the wheels are at rest";
  // The comparison below is for exact equality: a robot at rest must not creep at all in the tick
  // of the next read.
  const SimulatedRobot::Pose rest = sim->pose();
  device->read();
  EXPECT_EQ(rest.x, sim->pose().x);
}

} // namespace
} // namespace rovalotest
