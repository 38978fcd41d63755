/*
 * Drives the simulated robot through the public channel classes and compares what comes back with
 * geometry and kinematics worked out independently here. Small channel subclasses store the latest
 * event values and count events; the tests send set points, let time pass and read those fields.
 * In lock-step mode a call of processEvents advances the simulation by one 10 ms tick, so 100
 * ticks are one second and event counts are exact. The real-time tests poll against a deadline
 * instead. Channels share the id of one connection, and a test reads either the simulator object
 * or a snapshot for the true pose.
 */
#include <cmath>
#include <fstream>
#include <limits>
#include <thread>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "RecordingCom.h"
#include "tyk/rovalo/api2/Drive.h"
#include "tyk/rovalo/api2/Power.h"
#include "tyk/rovalo/api2/RovaloException.h"
#include "tyk/rovalo/api2/Sensors.h"
#include "tyk/rovalo/api2/SimulatedRobot.h"
#include "tyk/rovalo/api2/Tools.h"
#include "tyk/rovalo/api2/Vision.h"

using namespace tyk::rovalo::api2;

namespace {

struct Odo : Odometry {
  double x = 0, y = 0, phi = 0;
  int readings = 0;
  void readingsEvent(double ax, double ay, double aphi, float, float, float, unsigned int) override {
    x = ax;
    y = ay;
    phi = aphi;
    ++readings;
  }
};

struct Bump : Bumper {
  bool contact = false;
  int releases = 0;
  void bumperEvent(bool c) override {
    // Counts pressed-to-released changes, so a first event that says "not pressed" adds nothing.
    // It has to run before contact is overwritten, as it needs the old value.
    releases += contact && !c;
    contact = c;
  }
};

struct Wheels : MotorArray {
  std::vector<float> speeds{0, 0, 0};
  std::vector<int> positions{0, 0, 0};
  void velocitiesChangedEvent(const float* v, int n) override { speeds.assign(v, v + n); }
  void positionsChangedEvent(const int* p, int n) override { positions.assign(p, p + n); }
};

struct Cam : Camera {
  std::vector<unsigned char> frame;
  unsigned int width = 0, height = 0, step = 0, size = 0;
  unsigned int settingsWidth = 0, settingsHeight = 0;
  std::vector<double> calibration;
  int frames = 0;
  void imageReceivedEvent(const unsigned char* d, unsigned int s, unsigned int w, unsigned int h,
                          unsigned int st) override {
    // Copies the s bytes of the frame, so a test can look at the picture after the event has
    // returned.
    frame.assign(d, d + s);
    size = s;
    width = w;
    height = h;
    step = st;
    ++frames;
  }
  void settingsChangedEvent(unsigned int w, unsigned int h, const std::string&) override {
    settingsWidth = w;
    settingsHeight = h;
  }
  void calibrationChanged(const double* v, int n) override { calibration.assign(v, v + n); }
};

struct Scanner : LaserRangeFinder {
  LaserRangeFinderReadings last;
  int scans = 0;
  void scanEvent(const LaserRangeFinderReadings& r) override {
    last = r;
    ++scans;
  }
};

struct Battery : PowerManagement {
  float voltage = 0;
  bool external = false;
  void readingsEvent(float v, float, bool ext, int, const char*, bool, int) override {
    voltage = v;
    external = ext;
  }
};

struct Gripper : ElectricalGripper {
  // -1 stands for "no answer yet"; the tests expect 1 once the gripper has opened and 2 once it
  // has closed.
  int state = -1;
  void stateChangedEvent(int s) override { state = s; }
};

struct Arm : Grappler {
  GrapplerReadings last;
  void readingsEvent(const GrapplerReadings& r) override { last = r; }
};

// Connects one lock-step simulator and one channel of each kind used here. Lock step makes a test
// repeatable: simulated time moves with the calls of ticks and not with the clock.
class SimulatedRobotTest : public ::testing::Test {
protected:
  // The backend has to be registered before the connect that looks it up by its address. The last
  // call throws away the events of the connect, so a test that reads the log starts with an empty
  // one.
  void SetUp() override {
    sim = std::make_shared<SimulatedRobot>(SimulatedRobot::LockStep);
    registerBackend("simtest", sim);
    com.setAddress("simtest");
    // The list type is spelled out because the pointers have different derived types, from which
    // the compiler could not deduce a common element type.
    for (Channel* c : std::initializer_list<Channel*>{&odometry, &bumper, &wheels, &drive, &motors, &camera,
                                                      &scanner, &battery, &gripper, &arm}) {
      c->setComId(com.id());
    }
    com.connectToServer(false);
    com.processEvents();
    ASSERT_TRUE(com.isConnected());
    com.taken();
  }
  // Disconnects first and then takes the backend out from under its name, which the next test
  // registers again with a fresh simulator.
  void TearDown() override {
    com.disconnectFromServer();
    registerBackend("simtest", nullptr);
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) {
      com.processEvents();
    }
  }

  // Members are destroyed in reverse order of declaration: the channels go first, then the
  // connection whose id they use, and last this reference to the simulator.
  std::shared_ptr<SimulatedRobot> sim;
  api2test::RecordingCom com;
  Odo odometry;
  Bump bumper;
  Wheels wheels;
  OmniDrive drive;
  MotorArray motors;
  Cam camera;
  Scanner scanner;
  Battery battery;
  Gripper gripper;
  Arm arm;
};

TEST_F(SimulatedRobotTest, DrivesWithinTheAccelerationLimitAndReportsOdometry) {
  sim->setPose({1.0, 1.5, M_PI / 2});
  const int before = odometry.readings;
  // The set point is renewed in every tick, as a client would do it; the wheels stop when no set
  // point has come for a second.
  for (int i = 0; i < 50; ++i) {
    drive.setVelocity(0.2f, 0.0f, 0.0f);
    ticks(1);
  }
  const SimulatedRobot::Pose p = sim->pose();
  // Facing +y, forward motion is along y; the wheels needed a few ticks to reach speed.
  EXPECT_NEAR(1.0, p.x, 1e-6);
  // Half a second at 0.2 m/s is 0.1 m without a ramp. The bounds are 0.08 m, which leaves a fifth
  // for the acceleration, and 0.1 m, which the robot cannot exceed.
  EXPECT_GT(p.y - 1.5, 0.2 * 0.5 * 0.8);
  EXPECT_LT(p.y - 1.5, 0.2 * 0.5 + 1e-6);
  EXPECT_NEAR(p.y - 1.5, odometry.x, 1e-6) << "odometry starts at zero in the robot's own frame";
  EXPECT_EQ(50, odometry.readings - before) << "one reading per tick";
  float m[3];
  // The model has to be built with the simulator's own dimensions, since the reported motor speeds
  // are compared with its projection of the same velocity.
  OmniDriveModel(0.125, 0.04, 16.0).project(&m[0], &m[1], &m[2], 0.2f, 0.0f, 0.0f);
  EXPECT_NEAR(m[0], wheels.speeds[0], 1e-3);
  EXPECT_NEAR(m[2], wheels.speeds[2], 1e-3);
}

TEST_F(SimulatedRobotTest, WheelsStopOneSecondAfterTheLastSetPoint) {
  const float speeds[3] = {300, 300, 300};
  motors.setSpeedSetPoints(speeds, 3);
  // After exactly one second the single set point still holds, and the wheels have long finished
  // their ramp. The ten ticks that follow leave a tenth of a second for them to come to rest.
  ticks(100);
  EXPECT_EQ(300.0f, wheels.speeds[0]);
  ticks(10);
  EXPECT_EQ(0.0f, wheels.speeds[0]);
}

TEST_F(SimulatedRobotTest, WallsStopTheRobotAndPressTheBumperWhileItsWheelsSlip) {
  sim->setPose({3.0, 2.5, 0.0});
  for (int i = 0; i < 300 && !bumper.contact; ++i) {
    drive.setVelocity(0.5f, 0.0f, 0.0f);
    ticks(1);
  }
  EXPECT_TRUE(bumper.contact);
  EXPECT_LE(sim->pose().x, SimulatedRobot::RoomWidth - SimulatedRobot::RobotRadius);
  // At 0.5 m/s a tick covers 5 mm, far more than the 1e-6 m allowed here. So the last move has to
  // be cut to end at the wall; leaving it out would stop the robot visibly short.
  EXPECT_GT(sim->pose().x, SimulatedRobot::RoomWidth - SimulatedRobot::RobotRadius - 1e-6) << "at the wall";
  float m[3];
  OmniDriveModel(0.125, 0.04, 16.0).project(&m[0], &m[1], &m[2], 0.5f, 0.0f, 0.0f);
  EXPECT_NEAR(m[0], wheels.speeds[0], 1e-3) << "the wheels keep the commanded speed";
  EXPECT_NEAR(m[2], wheels.speeds[2], 1e-3);
}

// Forward, then sideways, then stop: each change of speed accelerates the body along its velocity,
// so the robot never turns. Before, each wheel ramped on its own and the heading ended 9° off.
TEST_F(SimulatedRobotTest, ForwardThenSidewaysThenStopKeepsTheHeading) {
  const SimulatedRobot::Pose start = sim->pose();
  for (int i = 0; i < 100; ++i) {
    drive.setVelocity(0.5f, 0.0f, 0.0f);
    ticks(1);
    ASSERT_NEAR(start.y, sim->pose().y, 1e-6) << "forward is straight, tick " << i;
  }
  const double x = sim->pose().x;
  EXPECT_NEAR(start.x + 0.5, x, 0.05);
  double worst = 0;
  // The first 100 ticks go sideways at 0.5 m/s, the other 100 command a stop. The largest heading
  // error is kept over both, because a turn that is undone later would not show in the final pose.
  for (int i = 0; i < 200; ++i) {
    drive.setVelocity(0.0f, i < 100 ? -0.5f : 0.0f, 0.0f);
    ticks(1);
    worst = std::max(worst, std::fabs(sim->pose().phi));
  }
  const SimulatedRobot::Pose end = sim->pose();
  EXPECT_LT(worst * 180 / M_PI, 0.5) << "the heading on the way";
  EXPECT_LT(std::fabs(end.phi) * 180 / M_PI, 0.5);
  EXPECT_LT(std::fabs(odometry.phi) * 180 / M_PI, 0.5);
  EXPECT_NEAR(start.y - 0.5, end.y, 0.05) << "half a metre to the right";
  // The forward speed fades under the acceleration limit instead of vanishing at once, so the
  // robot must gain some distance in x, but less than 0.1 m.
  EXPECT_GT(end.x, x) << "it glides on ahead while it turns its way";
  EXPECT_LT(end.x, x + 0.1);
}

// A turn on the spot and a curve still reach the speeds commanded under the acceleration limit.
TEST_F(SimulatedRobotTest, TurnsAndCurvesFollowTheirSetPoints) {
  for (int i = 0; i < 100; ++i) {
    drive.setVelocity(0.0f, 0.0f, 1.0f);
    ticks(1);
  }
  // 100 ticks at 1 rad/s make 1 rad; the tolerance of 0.05 rad covers what is lost while the
  // wheels speed up.
  EXPECT_NEAR(1.0, odometry.phi, 0.05) << "1 rad/s for a second, less the ramp";
  EXPECT_NEAR(1.0, sim->pose().x, 1e-6) << "on the spot";
  sim->setPose({1.0, 1.5, 0.0});
  odometry.phi = 0;
  for (int i = 0; i < 100; ++i) {
    drive.setVelocity(0.2f, 0.0f, 0.5f);
    ticks(1);
  }
  const SimulatedRobot::Pose p = sim->pose();
  EXPECT_NEAR(0.5, p.phi, 0.03);
  // An arc of radius 0.4 m through 0.5 rad.
  EXPECT_NEAR(1.0 + 0.4 * std::sin(0.5), p.x, 0.02);
  // The radius is 0.2 / 0.5 = 0.4 m. After 0.5 rad the ideal end point is x = 1 + 0.4 · 0.479 =
  // 1.192 and y = 1.5 + 0.4 · 0.122 = 1.549.
  EXPECT_NEAR(1.5 + 0.4 * (1 - std::cos(0.5)), p.y, 0.02);
}

// Distance along a ray to the room's walls, the boxes and the target, computed segment by segment.
double expectedRange(double x, double y, double a) {
  double best = std::numeric_limits<double>::infinity();
  // Solves "ray point = side point" with cross products: t is the distance along the ray, as its
  // direction has length one, and u is the place on the side from 0 to 1. From (1, 1.5) with angle
  // 0 to a side from (4, 0) to (4, 3), den is 3, t is 9 / 3 = 3 and u is 1.5 / 3 = 0.5, a hit 3 m
  // ahead.
  auto segment = [&](double x0, double y0, double x1, double y1) {
    const double dx = std::cos(a), dy = std::sin(a), ex = x1 - x0, ey = y1 - y0;
    const double den = dx * ey - dy * ex;
    // A ray parallel to the side has no single crossing and would divide by nearly zero. Skipping
    // it loses nothing for a rectangle, whose neighbouring sides still catch the ray.
    if (std::fabs(den) < 1e-12) {
      return;
    }
    const double t = ((x0 - x) * ey - (y0 - y) * ex) / den;
    const double u = ((x0 - x) * dy - (y0 - y) * dx) / den;
    // A negative t lies behind the sensor, and a u outside 0 to 1 misses the side. Of the
    // remaining hits the nearest one counts, since it hides the others.
    if (t >= 0 && u >= 0 && u <= 1) {
      best = std::min(best, t);
    }
  };
  auto rect = [&](double x0, double y0, double x1, double y1) {
    segment(x0, y0, x1, y0);
    segment(x1, y0, x1, y1);
    segment(x1, y1, x0, y1);
    segment(x0, y1, x0, y0);
  };
  rect(0, 0, SimulatedRobot::RoomWidth, SimulatedRobot::RoomHeight);
  int n = 0;
  const SimulatedRobot::Box* boxes = SimulatedRobot::boxes(&n);
  for (int i = 0; i < n; ++i) {
    rect(boxes[i].x0, boxes[i].y0, boxes[i].x1, boxes[i].y1);
  }
  // The target pole, sampled finely as a polygon of 720 sides.
  for (int k = 0; k < 720; ++k) {
    // Each side spans 0.5°, so its middle is π/720 away from its corners. Dividing by that cosine
    // pushes the corners out until the sides touch the circle; with corners on the circle the
    // polygon would lie slightly inside the pole.
    const double r = SimulatedRobot::TargetRadius / std::cos(M_PI / 720);
    const double a0 = 2 * M_PI * k / 720, a1 = 2 * M_PI * (k + 1) / 720;
    segment(SimulatedRobot::TargetX + r * std::cos(a0), SimulatedRobot::TargetY + r * std::sin(a0),
            SimulatedRobot::TargetX + r * std::cos(a1), SimulatedRobot::TargetY + r * std::sin(a1));
  }
  return best;
}

// Checks the switch as well as the values: number 0 turns the laser on, -1 turns it off, and the
// count must stand still in both phases without it.
TEST_F(SimulatedRobotTest, ScansOnlyWhileSwitchedOnAndMeasureTheRoom) {
  sim->setPose({1.0, 1.5, 0.3});
  ticks(20);
  EXPECT_EQ(0, scanner.scans);
  scanner.setLaserRangeFinderNumber(0);
  ticks(20);
  EXPECT_EQ(2, scanner.scans) << "10 scans per second";
  const LaserRangeFinderReadings& s = scanner.last;
  ASSERT_EQ(size_t(SimulatedRobot::ScanBeams), s.ranges.size());
  for (int i = 0; i < SimulatedRobot::ScanBeams; ++i) {
    // Beam angles are relative to the robot, so its heading of 0.3 rad is added to get the
    // direction in the room. The cast has the product computed in double, which keeps rounding
    // small at the last beams.
    const double a = 0.3 + s.angle_min + i * double(s.angle_increment);
    EXPECT_NEAR(expectedRange(1.0, 1.5, a), s.ranges[i], 2e-3) << "beam " << i;
  }
  scanner.setLaserRangeFinderNumber(-1);
  ticks(20);
  EXPECT_EQ(2, scanner.scans);
}

TEST_F(SimulatedRobotTest, FramesShowTheTargetWhereThePoseSaysAndFollowTheFormat) {
  ticks(10);
  EXPECT_EQ(0, camera.frames) << "no frames while switched off";
  camera.setCameraNumber(0);
  camera.setFormat(640, 480, "mjpg");
  ticks(10);
  // Ten ticks are 0.1 s, which at 30 frames per second gives three frames.
  EXPECT_EQ(3, camera.frames) << "30 frames per second";
  EXPECT_EQ(12u, camera.calibration.size());
  EXPECT_EQ(640u, camera.settingsWidth);

  for (double phi : {0.0, 0.2, -0.2}) {
    const SimulatedRobot::Pose pose{1.2, 1.1, phi};
    sim->setPose(pose);
    // Four ticks are 40 ms and a frame takes about 33 ms, so at least one picture is rendered from
    // the new pose before it is examined.
    ticks(4);
    ASSERT_EQ(640u, camera.width);
    ASSERT_EQ(1920u, camera.step);
    ASSERT_EQ(1920u * 480u, camera.size);
    // The matrix uses the bytes of camera.frame without copying them, so it is valid only until
    // the next frame is stored. The channel order is red, green, blue, which is why the bounds
    // below select strong red with little green and blue.
    cv::Mat rgb(480, 640, CV_8UC3, camera.frame.data(), camera.step);
    cv::Mat mask;
    cv::inRange(rgb, cv::Scalar(200, 0, 0), cv::Scalar(255, 60, 60), mask);
    // With the binary flag a marked pixel weighs one, so m00 is the number of pixels and m10 / m00
    // their mean column.
    const cv::Moments m = cv::moments(mask, true);
    ASSERT_GT(m.m00, 0) << "target not in view at " << phi;
    // Focal length in pixels of a pinhole camera: half the picture width over the tangent of half
    // the field of view.
    const double f = 320.0 / std::tan(SimulatedRobot::CameraFieldOfView / 2);
    const double bearing =
        std::atan2(SimulatedRobot::TargetY - pose.y, SimulatedRobot::TargetX - pose.x) - phi;
    // 319.5 is the middle of columns 0 to 639. The offset is subtracted because a positive bearing
    // lies to the left, while columns count to the right.
    EXPECT_NEAR(319.5 - f * std::tan(bearing), m.m10 / m.m00, 1.5) << "at " << phi;
  }

  // Rows are padded to four bytes; sizes beyond the camera's range are cut, zero is refused.
  camera.setFormat(321, 10, "mjpg");
  ticks(4);
  // 321 pixels of three bytes are 963 bytes, and the next multiple of four is 964.
  EXPECT_EQ(964u, camera.step);
  EXPECT_EQ(964u * 10u, camera.size);
  camera.setFormat(100000, 100000, "mjpg");
  ticks(4);
  EXPECT_EQ(1280u, camera.width);
  EXPECT_EQ(960u, camera.height);
  camera.setFormat(0, 0, "mjpg");
  ticks(4);
  // The refused format must leave the size from before in force, so the last reported width is
  // still 1280.
  EXPECT_EQ(1280u, camera.settingsWidth);
}

TEST_F(SimulatedRobotTest, BatteryChargesAtTheStation) {
  ticks(10);
  EXPECT_FALSE(battery.external);
  const float away = battery.voltage;
  // Puts the robot straight onto the charging station. One second there has to raise the voltage
  // by more than 0.05 V over the value read away from it.
  sim->setPose({0.4, 0.4, 0.0});
  ticks(100);
  EXPECT_TRUE(battery.external);
  EXPECT_GT(battery.voltage, away + 0.05f);
}

struct Charge : Charger {
  int reports = 0;
  unsigned int time = 0;
  float voltage = 0, current = 0, temperature1 = 0, temperature2 = 0;
  std::string state;
  void chargerInfoChanged(unsigned int t, float v, float c, float b1, float b2, int, const char* s) override {
    ++reports;
    time = t;
    voltage = v;
    current = c;
    temperature1 = b1;
    temperature2 = b2;
    // Assigning to a string copies the text, so it can be compared after the event is over.
    state = s;
  }
};

// A second channel with number 1 listens on the same connection throughout and must stay silent,
// which shows that reports are told apart by charger number.
TEST_F(SimulatedRobotTest, ChargerZeroReportsWhileTheRobotChargesAndOnceWhenItLeaves) {
  Charge charger;
  charger.setChargerNumber(0);
  charger.setComId(com.id());
  Charge other;
  other.setChargerNumber(1);
  other.setComId(com.id());
  ticks(100);
  EXPECT_EQ(0, charger.reports) << "away from the station";
  sim->setPose({0.4, 0.4, 0.0});
  ticks(200);
  // Reports come about ten times a second, so two seconds bring 20; one less is accepted for a
  // report that falls on the edge of the interval.
  EXPECT_GE(charger.reports, 19);
  EXPECT_EQ("Charging", charger.state);
  EXPECT_FLOAT_EQ(1.5f, charger.current);
  EXPECT_FLOAT_EQ(25.5f, charger.temperature1);
  EXPECT_FLOAT_EQ(25.5f, charger.temperature2);
  EXPECT_GT(charger.voltage, 24.0f);
  EXPECT_GE(charger.time, 1u);
  sim->setPose({1.0, 1.5, 0.0});
  ticks(100);
  // The count is taken after the idle report has arrived. If it is unchanged a second later, idle
  // was reported once and not repeated.
  const int reports = charger.reports;
  EXPECT_EQ("Idle", charger.state);
  EXPECT_FLOAT_EQ(0.0f, charger.current);
  ticks(100);
  EXPECT_EQ(reports, charger.reports) << "one idle report";
  EXPECT_EQ(0, other.reports);
}

TEST_F(SimulatedRobotTest, GripperAnswersAfterHalfASecondArmFollowsItsSpeeds) {
  gripper.open();
  // Half a second is 50 ticks: after 49 there must be no answer yet, and the next one brings it.
  ticks(49);
  EXPECT_EQ(-1, gripper.state);
  ticks(1);
  EXPECT_EQ(1, gripper.state);

  const float positions[9] = {30, -20, 0, 0, 0, 0, 0, 0, 0};
  const float speeds[9] = {10, 10, 0, 0, 0, 0, 0, 0, 0};
  // Speeds are given as amounts, and the direction follows from the target: the second axis has
  // speed 10 but moves down towards -20. Three more seconds would carry the first axis to 40, so
  // the last check shows that it stops at its target of 30.
  arm.setAxes(positions, speeds);
  ticks(100);
  EXPECT_NEAR(10.0f, arm.last.angles[0], 1e-4) << "10 degrees per second for one second";
  EXPECT_NEAR(-10.0f, arm.last.angles[1], 1e-4);
  ticks(300);
  EXPECT_NEAR(30.0f, arm.last.angles[0], 1e-4);
}

// The robot device repeats the gripper command in every step; the gripper still answers once the
// first command is half a second old, and a change of mind starts a new movement.
TEST_F(SimulatedRobotTest, ARepeatedGripperCommandGoesOnWithTheMovement) {
  for (int i = 0; i < 50; ++i) {
    // The check comes before the tick, so at i = 49 exactly 49 ticks have passed. If a repeated
    // open began the wait anew, the answer would never come in this loop.
    EXPECT_EQ(-1, gripper.state) << i;
    gripper.open();
    ticks(1);
  }
  EXPECT_EQ(1, gripper.state);
  gripper.close();
  ticks(49);
  EXPECT_EQ(1, gripper.state);
  ticks(1);
  EXPECT_EQ(2, gripper.state);
}

TEST_F(SimulatedRobotTest, PingsEverySecond) {
  ticks(250);
  // 2.5 seconds hold two full ones. The whole log is compared, so an error or log event during the
  // run would fail the test too.
  EXPECT_EQ(std::vector<std::string>({"ping 1", "ping 1"}), com.taken());
}

TEST(SimulatedRobotRealTimeTest, RunsOnItsOwnThread) {
  api2test::RecordingCom com;
  Odo odometry;
  OmniDrive drive;
  odometry.setComId(com.id());
  drive.setComId(com.id());
  com.setAddress("sim");
  com.connectToServer(false);
  EXPECT_TRUE(com.isSimulator());
  // The deadline bounds the wait, so a simulator that never moves fails the check below instead of
  // hanging the test.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (odometry.x < 0.01 && std::chrono::steady_clock::now() < until) {
    drive.setVelocity(0.3f, 0.0f, 0.0f);
    com.processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(odometry.x, 0.01);
  com.disconnectFromServer();
}

// In real time, too, the bumper stays pressed while the drive pushes into the wall: pressed at each
// of 100 looks, one per new odometry reading, and never released in between (the bumper's events
// all arrive, none is replaced by a later one).
TEST(SimulatedRobotRealTimeTest, TheBumperStaysPressedWhileTheDrivePushes) {
  auto sim = std::make_shared<SimulatedRobot>(SimulatedRobot::RealTime);
  // The pose is set before the connect, so the robot starts close to the wall and the approach
  // takes little of the ten seconds.
  sim->setPose({3.7, 2.5, 0.0});
  registerBackend("simrealtime", sim);
  api2test::RecordingCom com;
  Odo odometry;
  Bump bumper;
  OmniDrive drive;
  for (Channel* c : std::initializer_list<Channel*>{&odometry, &bumper, &drive}) {
    c->setComId(com.id());
  }
  com.setAddress("simrealtime");
  com.connectToServer(false);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Keeps the set point fresh until one more odometry reading has come in, so one call stands for
  // at least one new step of the simulation. It also returns without a reading once the deadline
  // has passed, so a stalled simulator cannot block the loops that call it.
  auto nextReading = [&] {
    const int seen = odometry.readings;
    while (odometry.readings == seen && std::chrono::steady_clock::now() < until) {
      drive.setVelocity(0.4f, 0.0f, 0.0f);
      com.processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  while (!bumper.contact && std::chrono::steady_clock::now() < until) {
    nextReading();
  }
  ASSERT_TRUE(bumper.contact);
  int pressed = 0;
  for (int i = 0; i < 100; ++i) {
    nextReading();
    pressed += bumper.contact;
  }
  EXPECT_EQ(100, pressed);
  // Looking once per reading could miss a release followed at once by a new press; the counter in
  // the event handler catches it.
  EXPECT_EQ(0, bumper.releases);
  com.disconnectFromServer();
  registerBackend("simrealtime", nullptr);
}

struct Distances : DistanceSensorArray {
  std::vector<float> volts;
  void voltagesChangedEvent(const float* v, int n) override { volts.assign(v, v + n); }
};

// Distance along a ray to the first side of any of the rectangles (the room's walls included),
// computed side by side, independent of the simulator's slab test.
double rangeAmong(const std::vector<World::Rect>& rects, double x, double y, double a) {
  double best = std::numeric_limits<double>::infinity();
  const double dx = std::cos(a), dy = std::sin(a);
  auto segment = [&](double x0, double y0, double x1, double y1) {
    const double ex = x1 - x0, ey = y1 - y0;
    const double den = dx * ey - dy * ex;
    if (std::fabs(den) < 1e-12) {
      return;
    }
    // Same solution as in expectedRange: t is the distance in metres, u the place on the side.
    const double t = ((x0 - x) * ey - (y0 - y) * ex) / den;
    const double u = ((x0 - x) * dy - (y0 - y) * dx) / den;
    if (t >= 0 && u >= 0 && u <= 1) {
      best = std::min(best, t);
    }
  };
  for (const World::Rect& r : rects) {
    segment(r.x0, r.y0, r.x1, r.y0);
    segment(r.x1, r.y0, r.x1, r.y1);
    segment(r.x1, r.y1, r.x0, r.y1);
    segment(r.x0, r.y1, r.x0, r.y0);
  }
  return best;
}

// A 4 m × 3 m room with one box from (2.5, 1.0) to (3.0, 2.0), a blue pole in the upper right
// corner, the charging station in the lower right corner and the robot at (1, 1.5) facing the box,
// loaded from a file named by a relative path in the address.
class SimulatedWorldTest : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string folder = ::testing::TempDir() + "worlds";
    // The folder name is appended directly, so the temporary directory has to end in a separator.
    // The quotes keep a path with spaces together as one argument.
    ASSERT_EQ(0, system(("mkdir -p '" + folder + "'").c_str()));
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the connect reads it.
    std::ofstream(folder + "/onebox.world.xml")
        << "<?xml version=\"1.0\"?>\n"
           "<world name=\"One box\">\n"
           "  <room width=\"4\" height=\"3\"/>\n"
           "  <start x=\"1\" y=\"1.5\" heading=\"0\"/>\n"
           "  <station x=\"3.3\" y=\"0.1\" width=\"0.6\" height=\"0.6\"/>\n"
           "  <box x=\"2.5\" y=\"1\" width=\"0.5\" height=\"1\"/>\n"
           "  <pole x=\"3.7\" y=\"2.7\" radius=\"0.1\" colour=\"#1030e0\"/>\n"
           "</world>\n";
    // The address names the file without a folder, so the folder has to be set before connecting.
    com.setWorldFolder(folder);
    com.setAddress("sim:lockstep:world=onebox.world.xml");
    for (Channel* c :
         std::initializer_list<Channel*>{&distances, &bumper, &drive, &scanner, &battery, &camera}) {
      c->setComId(com.id());
    }
    com.connectToServer(false);
    com.processEvents();
    ASSERT_TRUE(com.isConnected());
    ASSERT_TRUE(Com::simulatorSnapshot(com.id(), snap));
  }
  void TearDown() override { com.disconnectFromServer(); }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) {
      com.processEvents();
    }
  }
  // The room and the box of the file above as corner coordinates: the box at (2.5, 1) with size
  // 0.5 × 1 ends at (3, 2). Both descriptions have to be changed together.
  std::vector<World::Rect> rects() const { return {{0, 0, 4, 3}, {2.5, 1.0, 3.0, 2.0}}; }

  api2test::RecordingCom com;
  Distances distances;
  Bump bumper;
  OmniDrive drive;
  Scanner scanner;
  Battery battery;
  Cam camera;
  SimulatorSnapshot snap;
};

TEST_F(SimulatedWorldTest, StartsAtTheWorldsStartPose) {
  EXPECT_EQ(1.0, snap.pose.x);
  EXPECT_EQ(1.5, snap.pose.y);
  EXPECT_EQ(0.0, snap.pose.phi);
  ASSERT_TRUE(snap.world);
  EXPECT_EQ("One box", snap.world->name);
  EXPECT_EQ(1u, snap.world->boxes.size());
}

TEST_F(SimulatedWorldTest, DistanceSensorsAndTheScanReadTheGeometryOfTheBox) {
  ticks(10);
  ASSERT_EQ(9u, distances.volts.size());
  for (int i = 0; i < 9; ++i) {
    const double a = i * 2 * M_PI / 9;
    // Sensors sit on the robot's edge, 40° apart, so the radius is taken off the distance from its
    // centre. The pole stands at about 24°, between the sensors at 0° and 40°, so no sensor has to
    // be left out.
    const double metres = rangeAmong(rects(), 1.0, 1.5, a) - World::RobotRadius;
    // The sensor tells distances between about 0.11 m (2.55 V) and its far end; the voltage
    // is sent as a float, which is its resolution.
    const double told = SimulatedRobot::distanceOfVoltage(distances.volts[std::size_t(i)]);
    // The tolerance grows with the square of the distance; at 1.3 m it is 1.69 · 4e-6 + 1e-6,
    // about 8 µm.
    EXPECT_NEAR(metres, told, metres * metres * 1e-6 * 4 + 1e-6) << "sensor " << i;
  }
  EXPECT_NEAR(1.3, SimulatedRobot::distanceOfVoltage(distances.volts[0]), 1e-5) << "the box is 1.3 m ahead";

  scanner.setLaserRangeFinderNumber(0);
  ticks(10);
  ASSERT_EQ(size_t(SimulatedRobot::ScanBeams), scanner.last.ranges.size());
  int checked = 0;
  for (int i = 0; i < SimulatedRobot::ScanBeams; ++i) {
    const double a = scanner.last.angle_min + i * double(scanner.last.angle_increment);
    // Beams towards the pole's corner meet the pole, not the walls.
    if (std::fabs(std::atan2(2.7 - 1.5, 3.7 - 1.0) - a) < 0.1) {
      // The pole's centre is 2.95 m away and its radius 0.1 m, so it covers about 0.034 rad to
      // either side; 0.1 rad leaves a margin.
      continue;
    }
    EXPECT_NEAR(rangeAmong(rects(), 1.0, 1.5, a), scanner.last.ranges[std::size_t(i)], 2e-3) << "beam " << i;
    ++checked;
  }
  // Guards against a comparison that passes because nearly all beams were skipped.
  EXPECT_GT(checked, 600);
  ASSERT_TRUE(Com::simulatorSnapshot(com.id(), snap));
  EXPECT_EQ(size_t(SimulatedRobot::ScanBeams), snap.scan.size())
      << "the view sees the scan while the laser is on";
  EXPECT_NEAR(1.3, snap.distances[0], 1e-5);
}

TEST_F(SimulatedWorldTest, ARobotDrivenAtTheBoxStopsAtItWithTheBumperPressed) {
  // The face is 1.3 m ahead of the robot's edge, about 433 ticks at 0.3 m/s; the limit of 1000
  // ends the loop if contact never comes.
  for (int i = 0; i < 1000 && !bumper.contact; ++i) {
    drive.setVelocity(0.3f, 0.0f, 0.0f);
    ticks(1);
  }
  ASSERT_TRUE(bumper.contact);
  ASSERT_TRUE(Com::simulatorSnapshot(com.id(), snap));
  EXPECT_LE(snap.pose.x, 2.5 - World::RobotRadius);
  EXPECT_GT(snap.pose.x, 2.5 - World::RobotRadius - 0.005) << "stopped at the box, not before";
  EXPECT_NEAR(1.5, snap.pose.y, 1e-9);
  EXPECT_TRUE(snap.bumper);
  for (int i = 0; i < 50; ++i) {
    drive.setVelocity(0.3f, 0.0f, 0.0f);
    ticks(1);
  }
  Com::simulatorSnapshot(com.id(), snap);
  EXPECT_LE(snap.pose.x, 2.5 - World::RobotRadius) << "the box keeps holding it";
  EXPECT_TRUE(bumper.contact);
  EXPECT_GT(snap.trail.size(), 100u) << "the trail follows the drive";
  EXPECT_NEAR(1.0, snap.trail.front().x, 1e-9);
}

// Pushing into the box at 400 mm/s: the bumper reads pressed in every cycle of the push and while
// the robot rests at the face, and released once it backs away. Before, a blocked move zeroed the
// wheels and the next small creep move that fitted released the bumper.
TEST_F(SimulatedWorldTest, TheBumperStaysPressedInEveryCycleOfAPushAndReleasesAwayFromTheFace) {
  for (int i = 0; i < 1000 && !bumper.contact; ++i) {
    drive.setVelocity(0.4f, 0.0f, 0.0f);
    ticks(1);
  }
  ASSERT_TRUE(bumper.contact);
  int pressed = 0;
  for (int i = 0; i < 100; ++i) {
    drive.setVelocity(0.4f, 0.0f, 0.0f);
    ticks(1);
    ASSERT_TRUE(Com::simulatorSnapshot(com.id(), snap));
    // Counts a tick only if the event and the snapshot agree that the bumper is pressed, since
    // they reach a client by different ways.
    pressed += bumper.contact && snap.bumper;
  }
  EXPECT_EQ(100, pressed);
  EXPECT_EQ(0, bumper.releases);
  for (int i = 0; i < 100; ++i) {
    drive.setVelocity(0.0f, 0.0f, 0.0f);
    ticks(1);
  }
  EXPECT_TRUE(bumper.contact) << "stopped at the face, still pressed";
  EXPECT_EQ(0, bumper.releases);
  for (int i = 0; i < 100 && bumper.contact; ++i) {
    // Backing off at 0.1 m/s moves 1 mm per tick, and the loop ends at the release. The bound of
    // 10 mm below therefore allows at most about ten ticks of delay.
    drive.setVelocity(-0.1f, 0.0f, 0.0f);
    ticks(1);
  }
  ASSERT_TRUE(Com::simulatorSnapshot(com.id(), snap));
  EXPECT_FALSE(bumper.contact) << "released after backing off";
  EXPECT_FALSE(snap.bumper);
  EXPECT_LT(snap.pose.x, 2.5 - World::RobotRadius) << "away from the face";
  EXPECT_GT(snap.pose.x, 2.5 - World::RobotRadius - 0.01) << "released as soon as it left the face";
}

// Blocked by the box, the wheels slip at the commanded speed: the odometry and the encoders go on
// and the odometry parts from the true pose, as on a real robot; the view's snapshot shows both.
TEST_F(SimulatedWorldTest, WhileBlockedTheWheelsSlipAndTheOdometryPartsFromTheTruePose) {
  Odo odometry;
  Wheels wheels;
  odometry.setComId(com.id());
  wheels.setComId(com.id());
  for (int i = 0; i < 1000 && !bumper.contact; ++i) {
    drive.setVelocity(0.4f, 0.0f, 0.0f);
    ticks(1);
  }
  ASSERT_TRUE(bumper.contact);
  ASSERT_TRUE(Com::simulatorSnapshot(com.id(), snap));
  const double trueX = snap.pose.x, odometryX = odometry.x;
  // Odometry starts at zero where the robot starts, at x = 1, so that offset is removed from the
  // true position.
  EXPECT_NEAR(trueX - 1.0, odometryX, 0.005) << "together until the box";
  // A copy, because the channel overwrites its own vector with each new event.
  const std::vector<int> positions = wheels.positions;
  for (int i = 0; i < 100; ++i) {
    drive.setVelocity(0.4f, 0.0f, 0.0f);
    ticks(1);
  }
  ASSERT_TRUE(Com::simulatorSnapshot(com.id(), snap));
  EXPECT_NEAR(trueX, snap.pose.x, 1e-6) << "the box holds the robot";
  EXPECT_NEAR(odometryX + 0.4, odometry.x, 0.005) << "the odometry counts a second at 0.4 m/s";
  // Unlike the channel's odometry, the snapshot's is in room coordinates, so it can be compared
  // with the true pose directly.
  EXPECT_NEAR(snap.pose.x + 0.4, snap.odometry.x, 0.005) << "the view draws the odometry's pose apart";
  float m[3];
  OmniDriveModel(0.125, 0.04, 16.0).project(&m[0], &m[1], &m[2], 0.4f, 0.0f, 0.0f);
  EXPECT_NEAR(m[0], wheels.speeds[0], 1e-3);
  // One second at the wheel speed, in encoder counts (2000 per motor turn).
  EXPECT_NEAR(m[0] / 60.0 * 2000.0, wheels.positions[0] - positions[0], 2.0);
  // Motor speeds are in turns per minute: at 300, for example, a second gives 300 / 60 · 2000 =
  // 10000 counts.
  EXPECT_NEAR(m[2] / 60.0 * 2000.0, wheels.positions[2] - positions[2], 2.0);
}

TEST_F(SimulatedWorldTest, ChargesAtTheWorldsStationOnly) {
  ticks(20);
  EXPECT_FALSE(battery.external);
  // Driving there takes long; the world's own geometry says where the robot charges.
  EXPECT_TRUE(snap.world->charges(3.6, 0.4));
  EXPECT_FALSE(snap.world->charges(0.4, 0.4)) << "the standard room's station is not in this world";
}

TEST_F(SimulatedWorldTest, TheCameraShowsThePoleInItsColour) {
  // Turn towards the pole: it then stands in the middle of the picture.
  const double bearing = std::atan2(2.7 - 1.5, 3.7 - 1.0);
  std::vector<unsigned char> frame(SimulatedRobot::frameStep(64) * 48);
  // Renders directly from a chosen pose, so the picture does not depend on driving the robot
  // there.
  SimulatedRobot::renderFrame(*snap.world, {1.0, 1.5, bearing}, 64, 48, SimulatedRobot::frameStep(64),
                              frame.data());
  // Row 24, column 32 of a 64 × 48 picture. With 192 bytes per row this is byte 24 · 192 + 96 =
  // 4704, and the three bytes there are red, green and blue, as in the file's colour value.
  const unsigned char* centre = frame.data() + 24 * SimulatedRobot::frameStep(64) + 3 * 32;
  EXPECT_EQ(0x10, centre[0]);
  EXPECT_EQ(0x30, centre[1]);
  EXPECT_EQ(0xe0, centre[2]);
  camera.setCameraNumber(0);
  ticks(10);
  EXPECT_GT(camera.frames, 0);
}

TEST_F(SimulatedWorldTest, ClearingTheTrailStartsItAtTheCurrentPlace) {
  for (int i = 0; i < 100; ++i) {
    drive.setVelocity(0.3f, 0.0f, 0.0f);
    ticks(1);
  }
  SimulatorSnapshot more;
  // Asks for the trail from index 1 on, within the epoch already known, so the answer leaves out
  // the point the caller has.
  ASSERT_TRUE(Com::simulatorSnapshot(com.id(), more, snap.trailEpoch, 1));
  EXPECT_EQ(1u, more.trailFrom) << "only the new points";
  EXPECT_GT(more.trail.size(), 20u);
  Com::clearSimulatorTrail(com.id());
  SimulatorSnapshot cleared;
  // The epoch passed is out of date after the clearing, so the index is ignored and the whole new
  // trail is sent from 0. A caller has to compare epochs before it appends points to those it
  // holds.
  ASSERT_TRUE(Com::simulatorSnapshot(com.id(), cleared, more.trailEpoch, 1 + more.trail.size()));
  EXPECT_NE(more.trailEpoch, cleared.trailEpoch);
  EXPECT_EQ(0u, cleared.trailFrom);
  ASSERT_EQ(1u, cleared.trail.size());
  EXPECT_NEAR(cleared.pose.x, cleared.trail[0].x, 1e-9);
}

TEST(SimulatedWorldAddressTest, ARefusedWorldEndsTheConnectWithItsReason) {
  api2test::RecordingCom com;
  com.setWorldFolder(::testing::TempDir());
  com.setAddress("sim:world=missing.world.xml");
  try {
    com.connectToServer(false);
    // Leaves the test at once if the connect succeeds, as the checks after it would mean nothing.
    FAIL() << "connected";
  } catch (const RovaloException& e) {
    EXPECT_EQ("World file \"" + ::testing::TempDir() + "/missing.world.xml\": the file does not exist",
              std::string(e.what()));
  }
  EXPECT_FALSE(com.isConnected());
  com.setAddress("sim:world=");
  EXPECT_THROW(com.connectToServer(false), RovaloException);
  SimulatorSnapshot snap;
  EXPECT_FALSE(Com::simulatorSnapshot(com.id(), snap));
}

TEST(SimulatedWorldAddressTest, WithoutAWorldTheRoomIsTheStandardOne) {
  api2test::RecordingCom com;
  com.setAddress("sim:lockstep");
  com.connectToServer(false);
  com.processEvents();
  SimulatorSnapshot snap;
  ASSERT_TRUE(Com::simulatorSnapshot(com.id(), snap));
  // Compares addresses: the snapshot must refer to the one shared standard world, not to an equal
  // copy.
  EXPECT_EQ(&World::standard(), snap.world.get());
  EXPECT_EQ(1.0, snap.pose.x);
  EXPECT_EQ(1.5, snap.pose.y);
  com.disconnectFromServer();
  EXPECT_FALSE(Com::simulatorSnapshot(com.id(), snap)) << "nothing to show once disconnected";
}

} // namespace
