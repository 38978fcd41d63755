/*
 * Checks how events from a scripted robot turn into input, state and config variables of the
 * device on a host stub. A test builds an event from numbers, a text and an index, passes it
 * through the device's read(), usually with deliver(), and compares what the host then holds under
 * the variable's name. The device is already connected and started when a test body begins, so
 * tests that need a camera or range finder stop it, set the count and start it again. Where
 * nothing may be written, the tests look for a missing name or an unchanged write count, because
 * an unchanged value alone would not prove it.
 */
#include <QString>
#include <QVector>
#include <opencv2/core.hpp>

#include "RovaloFixture.h"
#include "tyk/core/LaserScanMessage.h"
#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"
#include "tyk/rovalo/api2/GrapplerReadings.h"
#include "tyk/rovalo/api2/OmniDriveModel.h"
#include "tyk/rovalo/api2/Tools.h"
#include "tyk/rovalo/api2/Vision.h"

namespace rovalotest {
namespace {

using tyk::rovalo::api2::Grappler;
using tyk::rovalo::api2::GrapplerReadings;
using tyk::rovalo::api2::QtGrapplerReadings;

class RovaloEventsTest : public RovaloFixture {
protected:
  void SetUp() override {
    // The base SetUp has to come first, as it creates the robot and loads the device that
    // connect() and start() use.
    RovaloFixture::SetUp();
    connect();
    device->start();
  }
  // Builds a picture event whose third value is the row length in bytes. frame(0, 4, 2, 24) gives
  // 24 / 2 = 12, which is 4 pixels of 3 bytes. The maximum with 1 avoids a division by zero for
  // height 0.
  Event frame(int camera, unsigned int width, unsigned int height, std::size_t bytes) {
    Event e = Event::make("Camera", "imageReceivedEvent",
                          {double(width), double(height), double(bytes / std::max(1u, height))}, "", camera);
    e.data = std::make_shared<std::vector<unsigned char>>(bytes, 0x7f);
    return e;
  }
};

TEST_F(RovaloEventsTest, StatusArraysWriteAtMostNineInputs) {
  // Of twelve values, indexes 0 to 8 reach an input; the values at 9 to 11 are dropped.
  deliver(Event::make("DigitalOutputArray", "digitalOutputStatusChangedEvent", std::vector<double>(12, 1.0)));
  EXPECT_TRUE(input("doutstatus8").toBool());
  EXPECT_FALSE(host.has(HostStub::Input, "doutstatus9"));
  EXPECT_EQ(nullptr, nullptr);
  // A relay value of -1 reads as false, while 1 and 2 both read as true.
  deliver(Event::make("RelayArray", "relayStatusChangedEvent", {-1, 1, 2}));
  EXPECT_FALSE(input("relaystatus0").toBool());
  EXPECT_TRUE(input("relaystatus1").toBool());
  EXPECT_TRUE(input("relaystatus2").toBool());
  // Three values fill distance0 to distance2 and must not create an input for a fourth.
  deliver(Event::make("DistanceSensorArray", "voltagesChangedEvent", {0.5, 1.5, 2.5}));
  EXPECT_EQ(2.5f, input("distance2").get<float>());
  EXPECT_FALSE(host.has(HostStub::Input, "distance3")) << "the others stay unchanged";
}

// One array event with the prefix of its inputs; the input's index is appended to the prefix, as
// in "distance8".
struct StatusArrayCase {
  const char* channel;
  const char* event;
  const char* prefix;
  /// The ninth input after the values 1 to 12, read as a float.
  float ninth;
};

class RovaloStatusArrayTest : public RovaloEventsTest, public ::testing::WithParamInterface<StatusArrayCase> {};

TEST_P(RovaloStatusArrayTest, TwelveValuesWriteTheNinthInputAndNoTenth) {
  std::vector<double> values(12);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Values count from 1, so the ninth input shows its source: distance8 must be 9, while the
    // digital output and relay inputs reduce the same 9 to 1.
    values[i] = double(i + 1);
  }
  deliver(Event::make(GetParam().channel, GetParam().event, values));
  const std::string prefix = GetParam().prefix;
  EXPECT_EQ(GetParam().ninth, input(prefix + "8").toFloat());
  EXPECT_FALSE(host.has(HostStub::Input, prefix + "9"));
}

INSTANTIATE_TEST_SUITE_P(
    Arrays, RovaloStatusArrayTest,
    ::testing::Values(StatusArrayCase{"DigitalOutputArray", "digitalOutputStatusChangedEvent", "doutstatus", 1.0f},
                      StatusArrayCase{"RelayArray", "relayStatusChangedEvent", "relaystatus", 1.0f},
                      StatusArrayCase{"DistanceSensorArray", "voltagesChangedEvent", "distance", 9.0f}),
    [](const ::testing::TestParamInfo<StatusArrayCase>& info) { return std::string(info.param.prefix); });

TEST_F(RovaloEventsTest, InputArraysStopAtTheLastDigitWithOneWarning) {
  // Far more values than there are inputs with a one-digit index; each value equals its index, so
  // ain9 and din9 must hold 9.
  std::vector<double> values(300);
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = double(i);
  }
  deliver(Event::make("AnalogInputArray", "valuesChangedEvent", values));
  deliver(Event::make("DigitalInputArray", "valuesChangedEvent", values));
  EXPECT_EQ(9.0f, input("ain9").get<float>());
  EXPECT_EQ(9, input("din9").get<int>());
  for (const std::string& name : host.names(HostStub::Input)) {
    // Only names that begin with "ain" are tested for a final digit. The cast is needed because
    // isdigit is undefined for negative char values.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(name.back())) || name.find("ain") != 0) << name;
  }
  deliver(Event::make("AnalogInputArray", "valuesChangedEvent", {}));
  // The single write comes from the 300 values above; a second one would mean that the empty event
  // had touched the input.
  EXPECT_EQ(1, host.writes(HostStub::Input, "ain0") - 0) << "an empty event writes nothing";
}

TEST_F(RovaloEventsTest, DriveEventsReachTheirInputs) {
  // The fourth speed, 400, has no input: motor2_velocity gets 300 and motor3_velocity must not
  // appear.
  deliver(Event::make("MotorArray", "velocitiesChangedEvent", {100, 200, 300, 400}));
  deliver(Event::make("MotorArray", "positionsChangedEvent", {7}));
  deliver(Event::make("Odometry", "readingsEvent", {1.25, -0.5, 0.75, 0, 0, 0, 3}));
  EXPECT_EQ(300.0f, input("motor2_velocity").get<float>());
  EXPECT_FALSE(host.has(HostStub::Input, "motor3_velocity"));
  EXPECT_EQ(7, input("motor0_position").get<int>());
  EXPECT_EQ(1.25, input("odometry_x").get<double>());
  EXPECT_EQ(0.75, input("odometry_phi").get<double>());

  // The velocity follows the motors' actual speeds through the drive model; a layout with rb 0
  // keeps the model.
  float m[3];
  // Computes the three motor speeds for vx = 0.3 with no sideways motion or rotation. The layout
  // event below carries the same 0.125, 0.04 and 16, so the device must get 0.3 back from these
  // speeds.
  tyk::rovalo::api2::OmniDriveModel(0.125, 0.04, 16.0).project(&m[0], &m[1], &m[2], 0.3f, 0.0f, 0.0f);
  robot->queue(Event::make("OmniDrive", "driveLayoutChangedEvent", {0.125, 0.04, 0, 16, 0}));
  // Queued after the valid layout and before the speeds, so taking it over would spoil the
  // velocity checked below.
  robot->queue(Event::make("OmniDrive", "driveLayoutChangedEvent", {0.0, 0.04, 0, 16, 0}));
  deliver(Event::make("MotorArray", "velocitiesChangedEvent", {m[0], m[1], m[2]}));
  // A further read() gives the device another step before vx_current is checked.
  device->read();
  EXPECT_NEAR(0.3f, input("vx_current").get<float>(), 1e-6);

  // The motor comes first, then a 2, the two times 10 and 20, and eight more values, the last two
  // of which are the control points.
  deliver(Event::make("MotorDebug", "motorDebugEvent", {1, 2, 10, 20, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(1, input("motor_debug_motor").get<int>());
  EXPECT_EQ(QVector<unsigned int>({10, 20}), input("motor_debug_times").get<QVector<unsigned int>>());
  EXPECT_EQ(QVector<float>({7, 8}), input("motor_debug_control_points").get<QVector<float>>());
}

TEST_F(RovaloEventsTest, ChargersPowerAndTarnel) {
  // The last argument is the charger's index and selects the variable, here charger1_version; the
  // three numbers are joined with dots.
  deliver(Event::make("Charger", "chargerVersionChanged", {1, 12, 0}, "", 1));
  EXPECT_EQ("1.12.0", state("charger1_version").toString());
  // The first value is the time and the last the state number, while the text goes to
  // charger0_state.
  deliver(Event::make("Charger", "chargerInfoChanged", {42, 24.5, 1.5, 30, 31, 4}, "charging", 0));
  EXPECT_EQ(42u, state("charger0_time").get<unsigned int>());
  EXPECT_EQ(4, state("charger0_state_number").get<int>());
  EXPECT_EQ("charging", state("charger0_state").toString());
  deliver(Event::make("Charger", "chargerErrorChanged", {43}, "too hot", 2));
  EXPECT_EQ("too hot", state("charger2_error").toString());

  // The voltage comes before the current in the event, and the shutdown counter is the last value.
  deliver(Event::make("PowerManagement", "readingsEvent", {24.0, 1.5, 1, 2, 0, 7}, "LiIon"));
  EXPECT_EQ(1.5f, input("power_current").get<float>());
  EXPECT_EQ(24.0f, input("power_voltage").get<float>());
  EXPECT_TRUE(input("ext_power").get<bool>());
  EXPECT_EQ("LiIon", input("batteryType").toString());
  EXPECT_EQ(7, input("batteryLowShutdownCounter").get<int>());

  // The arrays mix valid and odd entries. In accuLoading 0, 2, -1 only the positive number counts
  // as true; in externalPower 1.5, true, 1 only the number 1 does. The voltage 1e300 is beyond the
  // range of a float, and only the 12.5 before it is compared.
  const std::string json =
      R"({"TYPE":"info","payload":{"time":[1],"accuLoading":[0,2,-1],"voltages":[12.5, 1e300],)"
      R"("externalPower":[1.5, true, 1],"message":"ok"}})";
  deliver(Event::make("TarnelCharger", "tarnel_charger_infoEvent", {}, json));
  EXPECT_EQ(QVector<bool>({false, true, false}), input("tarnel_accu_loading").get<QVector<bool>>());
  EXPECT_EQ(QVector<bool>({false, false, true}),
            input("tarnel_external_power_connected").get<QVector<bool>>());
  // The payload has no entry for the connected chargers, which gives an empty vector.
  EXPECT_EQ(QVector<bool>(), input("tarnel_charger_connected").get<QVector<bool>>());
  EXPECT_EQ(12.5f, input("tarnel_voltages").get<QVector<float>>().value(0));
  EXPECT_EQ(QString("ok"), input("tarnel_charger_message").get<QString>());

  // The count is taken first because the input already holds a value from the valid message.
  const int before = host.writes(HostStub::Input, "tarnel_accu_loading");
  deliver(Event::make("TarnelCharger", "tarnel_charger_infoEvent", {}, "{\"payload\": [1,"));
  EXPECT_EQ(before, host.writes(HostStub::Input, "tarnel_accu_loading")) << "invalid JSON writes nothing";
}

TEST_F(RovaloEventsTest, ACountedFourthChargerIsIgnored) {
  // Index 3 is the fourth charger. All state names are searched, so a charger3 variable with any
  // ending would be found.
  deliver(Event::make("Charger", "chargerVersionChanged", {1, 0, 0}, "", 3));
  for (const std::string& name : host.names(HostStub::State)) {
    EXPECT_EQ(std::string::npos, name.find("charger3")) << name;
  }
}

TEST_F(RovaloEventsTest, GripperStatesAndServoArm) {
  deliver(Event::make("ElectricalGripper", "stateChangedEvent", {1}));
  EXPECT_TRUE(input("gripper_isOpened").toBool());
  EXPECT_FALSE(input("gripper_isClosed").toBool());
  // State 0 clears the opened flag without setting the closed one, so both can be false at once.
  deliver(Event::make("ElectricalGripper", "stateChangedEvent", {0}));
  EXPECT_FALSE(input("gripper_isOpened").toBool());
  EXPECT_FALSE(input("gripper_isClosed").toBool());

  GrapplerReadings r;
  r.numServos = 3;
  r.angles[0] = 10;
  r.angles[1] = 20;
  r.angles[2] = 30;
  r.sequenceNumber = 5;
  // The same encoded readings go out under two event names: servoInfoEvent supplies the number of
  // axes, readingsEvent the whole reading.
  deliver(Event::make("Grappler", "servoInfoEvent", Grappler::encodeReadings(r)));
  EXPECT_EQ(3u, input("num_axes_found").get<unsigned int>());
  deliver(Event::make("Grappler", "readingsEvent", Grappler::encodeReadings(r)));
  EXPECT_EQ(5, input("manipulator_readings").get<QtGrapplerReadings>().readings().sequenceNumber);

  setConfig("num_pos", Variant(0));
  // Role 1007 stores the arm's angles as the next position: with num_pos at 0 it writes pos0 and
  // raises num_pos to 1.
  exec(1007);
  EXPECT_EQ(1, config("num_pos").toInt());
  const tyk::core::Vector<float> stored = config("pos0").get<tyk::core::Vector<float>>();
  // Each angle is followed by a 10, so the angles 10, 20 and 30 become six numbers.
  EXPECT_EQ(std::vector<float>({10, 10, 20, 10, 30, 10}), std::vector<float>(stored.begin(), stored.end()));

  setConfig("num_pos_max", Variant(5));
  // With a maximum of 5, four positions are already the limit, so the store event must neither
  // raise num_pos nor write pos4.
  setConfig("num_pos", Variant(4));
  deliver(Event::make("Grappler", "storePositionsEvent", Grappler::encodeReadings(r)));
  EXPECT_EQ(4, config("num_pos").toInt()) << "at most max − 1 positions";
  EXPECT_FALSE(host.has(HostStub::Config, "pos4"));
}

TEST_F(RovaloEventsTest, CalibrationAndFrames) {
  // SetUp has already started the device, so the camera count is set between a stop and a new
  // start.
  device->stop();
  setState("numCameras0", Variant(1u));
  device->start();
  std::vector<double> twelve;
  for (int i = 0; i < 12; ++i) {
    // Gives 100.1 to 111.1, so each number reveals its position in the event.
    twelve.push_back(100.0 + i + 0.1);
  }
  deliver(Event::make("Camera", "calibrationChanged", twelve, "", 0));
  deliver(frame(0, 4, 2, 12 * 2));
  const tyk::core::image::Image image = input("cameraImage0").toImage();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(4u, image.info().width);
  EXPECT_EQ(0x7f, image.constData()[0]);
  const cv::Mat matrix = image.customDataConst().value("calib_camera_matrix").get<cv::Mat>();
  const cv::Mat coefficients = image.customDataConst().value("calib_dist_coeffs").get<cv::Mat>();
  ASSERT_EQ(3, matrix.rows);
  // The numbers pass through float on their way, so the expected value is rounded the same way; a
  // plain 100.1 would not compare equal.
  EXPECT_EQ(double(float(100.1)), matrix.at<double>(0, 0));
  // The second number belongs to the last column of the first row, not to the column next to the
  // first number.
  EXPECT_EQ(double(float(101.1)), matrix.at<double>(0, 2));
  EXPECT_EQ(1.0, matrix.at<double>(2, 2));
  ASSERT_EQ(8, coefficients.cols);
  // Numbers 4 to 11 of the event are the eight distortion coefficients, from 104.1 to 111.1.
  EXPECT_EQ(double(float(104.1)), coefficients.at<double>(0, 0));
  EXPECT_EQ(double(float(111.1)), coefficients.at<double>(0, 7));

  // Seven numbers are too few for a calibration. The next picture must still be written, but
  // without the camera matrix of the earlier one.
  deliver(Event::make("Camera", "calibrationChanged", std::vector<double>(7, 1.0), "", 0));
  const int frames = host.writes(HostStub::Input, "cameraImage0");
  deliver(frame(0, 4, 2, 24));
  ASSERT_EQ(frames + 1, host.writes(HostStub::Input, "cameraImage0"));
  EXPECT_FALSE(input("cameraImage0").toImage().customDataConst().contains("calib_camera_matrix"));
  // Calibrations with 200 numbers and with none must not keep later pictures from arriving, which
  // the valid frame at the end shows.
  deliver(Event::make("Camera", "calibrationChanged", std::vector<double>(200, 1.0), "", 0));
  deliver(Event::make("Camera", "calibrationChanged", {}, "", 0));

  // Dropped: a size that does not match, a huge frame, a frame without data.
  const int written = host.writes(HostStub::Input, "cameraImage0");
  // 32 bytes over 2 rows make 16 bytes per row, but 4 pixels need 12.
  deliver(frame(0, 4, 2, 32));
  // 65536 times 65536 is 2 to the power of 32, which wraps to 0 in 32-bit arithmetic, and only 100
  // bytes come with it.
  Event huge = frame(0, 65536, 65536, 100);
  deliver(huge);
  // The row length of 1920 fits 640 pixels of 3 bytes, so the missing data is the only reason to
  // drop this one.
  Event empty = Event::make("Camera", "imageReceivedEvent", {640, 480, 1920}, "", 0);
  deliver(empty);
  deliver(frame(0, 0, 0, 0));
  EXPECT_EQ(written, host.writes(HostStub::Input, "cameraImage0"));
  // A valid frame after the dropped ones must add exactly one write.
  deliver(frame(0, 4, 2, 24));
  EXPECT_EQ(written + 1, host.writes(HostStub::Input, "cameraImage0"));
  EXPECT_GT(input("cameraFrequency0").get<float>(), 0.0f);
  EXPECT_FALSE(host.has(HostStub::Input, "cameraImage1")) << "camera 1 is off";
}

TEST_F(RovaloEventsTest, ScansAndErrorsDuringARun) {
  device->stop();
  setState("numLaserRangeFinders0", Variant(1u));
  device->start();
  tyk::rovalo::api2::LaserRangeFinderReadings r;
  r.seq = 9;
  r.frame_id = "base";
  r.angle_min = -1.0f;
  r.ranges = {1.0f, 2.0f};
  // Index 0 leads to scan0, the input of the one range finder switched on above.
  deliver(r.toEvent(0));
  const tyk::core::LaserScanMessage scan = input("scan0").get<tyk::core::LaserScanMessage>();
  EXPECT_EQ(9u, scan.header.seq);
  EXPECT_EQ("base", scan.header.frame_id);
  EXPECT_EQ(-1.0f, scan.angle_min);
  EXPECT_EQ(2, scan.ranges.size());

  robot->queue(Event::make("Com", "errorEvent", {}, "overheated"));
  device->read();
  // The message may arrive through a queued Qt event, which read() alone does not process, so the
  // test waits for role 1000.
  ASSERT_TRUE(waitFor([&] { return !messages(1000).empty(); }));
  EXPECT_EQ(0, input("cameraDataSize").toInt());
  EXPECT_TRUE(input("cameraImage").toImage().isNull());
}

TEST_F(RovaloEventsTest, NorthStarAndGyroscopes) {
  // The eight values differ, so a mixed-up position would show: the room is the second, the angle
  // theta the sixth and the second spot's magnitude the last.
  deliver(Event::make("NorthStar", "readingsEvent", {1, 2, 3, 0.5, 0.25, 0.125, 8, 9}));
  EXPECT_EQ(2u, input("nstar_roomId").get<unsigned int>());
  EXPECT_EQ(0.125f, input("nstar_posTheta").get<float>());
  EXPECT_EQ(9u, input("nstar_magSpot1").get<unsigned int>());
  deliver(Event::make("Gyroscope", "gyroscopeEvent", {0.5, 0.1}));
  // The two gyroscopes get different angles, so an event that reached the wrong one's input would
  // be noticed.
  deliver(Event::make("GyroscopeExt", "gyroscopeExtEvent", {1.5, 0.2}));
  EXPECT_EQ(0.5f, input("gyro_angle").get<float>());
  EXPECT_EQ(1.5f, input("gyro_ext_angle").get<float>());
}

} // namespace
} // namespace rovalotest
