/*
 * Checks how events sent by a scripted robot reach the channel classes: arrays, motor debugging,
 * servos, cameras and scanners. Each channel is subclassed by a small recorder that keeps what its
 * event method received. The fixture opens the link first; a test then binds its recorders to the
 * link's id, queues an event and lets it be processed in the same thread, so the results can be
 * read straight afterwards. Many events are malformed on purpose, with counts that do not match
 * their values or numbers outside the target type.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "RecordingCom.h"
#include "tyk/rovalo/api2/Drive.h"
#include "tyk/rovalo/api2/InputOutput.h"
#include "tyk/rovalo/api2/ScriptedRobot.h"
#include "tyk/rovalo/api2/Tools.h"
#include "tyk/rovalo/api2/Vision.h"

using namespace tyk::rovalo::api2;

namespace {

struct Analog : AnalogInputArray {
  std::vector<float> last;
  int calls = 0;
  void valuesChangedEvent(const float* v, int n) override {
    last.assign(v, v + n);
    ++calls;
  }
};

struct Digital : DigitalInputArray {
  std::vector<int> last;
  void valuesChangedEvent(const int* v, int n) override { last.assign(v, v + n); }
};

struct Debug : MotorDebug {
  // Starts at -1 so that an event with no samples, which reports 0, differs from no event at all.
  int size = -1;
  std::vector<float> speeds;
  void motorDebugEvent(int, const unsigned int*, const float*, const float* s, const float*, const float*,
                       int n) override {
    size = n;
    speeds.assign(s, s + n);
  }
};

struct Arm : Grappler {
  GrapplerReadings last;
  int stores = 0;
  void readingsEvent(const GrapplerReadings& r) override { last = r; }
  void storePositionsEvent(const GrapplerReadings&) override { ++stores; }
};

struct Cam : Camera {
  int frames = 0;
  // Address 1 and size 1 are mere markers that are never dereferenced. They make it visible that a
  // frame without data really overwrote them with a null pointer and 0.
  const unsigned char* data = reinterpret_cast<const unsigned char*>(1);
  unsigned int size = 1;
  void imageReceivedEvent(const unsigned char* d, unsigned int s, unsigned int, unsigned int,
                          unsigned int) override {
    ++frames;
    data = d;
    size = s;
  }
};

struct Scanner : LaserRangeFinder {
  LaserRangeFinderReadings last;
  int scans = 0;
  void scanEvent(const LaserRangeFinderReadings& r) override {
    last = r;
    ++scans;
  }
};

class ChannelsTest : public ::testing::Test {
protected:
  void SetUp() override {
    robot = ScriptedRobot::create("channels");
    com.setAddress("script:channels");
    // The attempt only completes in a processing call, hence processEvents before the check.
    // ASSERT in SetUp keeps the test body from running without a link.
    com.connectToServer(false);
    com.processEvents();
    ASSERT_TRUE(com.isConnected());
  }
  void TearDown() override { robot->unregister(); }
  // Queues and processes in one step, so two calls in a row never leave two events waiting
  // together.
  void deliver(Event e) {
    robot->queue(std::move(e));
    com.processEvents();
  }

  // Declared before `com` and therefore destroyed after it, so the robot outlasts the link that
  // talks to it.
  std::shared_ptr<ScriptedRobot> robot;
  api2test::RecordingCom com;
};

TEST_F(ChannelsTest, ArrayEventsPassEveryCount) {
  Analog analog;
  Digital digital;
  analog.setComId(com.id());
  digital.setComId(com.id());
  // Covers an empty array, a small one and one longer than 255, so neither a fixed size nor a
  // count kept in one byte would pass.
  for (std::size_t count : {0u, 12u, 300u}) {
    std::vector<double> values(count);
    for (std::size_t i = 0; i < count; ++i) {
      // The half shows the conversion: -5.5 is exact as a float, while the digital array truncates
      // it towards zero to -5.
      values[i] = double(i) - 5.5;
    }
    deliver(Event::make("AnalogInputArray", "valuesChangedEvent", values));
    deliver(Event::make("DigitalInputArray", "valuesChangedEvent", values));
    ASSERT_EQ(count, analog.last.size());
    ASSERT_EQ(count, digital.last.size());
    if (count) {
      EXPECT_EQ(-5.5f, analog.last[0]);
      EXPECT_EQ(-5, digital.last[0]);
    }
  }
}

TEST_F(ChannelsTest, ValuesOutsideTheirKindAreClamped) {
  Digital digital;
  Analog analog;
  digital.setComId(com.id());
  analog.setComId(com.id());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Converting such values to int directly is undefined in C++, so the test pins down the limits
  // of int for the two large numbers and 0 for NaN.
  deliver(Event::make("DigitalInputArray", "valuesChangedEvent", {1e300, -1e300, nan}));
  EXPECT_EQ(std::vector<int>({std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0}),
            digital.last);
  // 1e300 is beyond the range of float and has to arrive as infinity.
  deliver(Event::make("AnalogInputArray", "valuesChangedEvent", {1e300, nan}));
  EXPECT_TRUE(std::isinf(analog.last[0]));
  EXPECT_TRUE(std::isnan(analog.last[1])) << "a NaN reading stays NaN";
}

TEST_F(ChannelsTest, MotorDebugCountIsBoundByItsValues) {
  Debug debug;
  debug.setComId(com.id());
  // Claims 300 samples but carries two.
  deliver(Event::make("MotorDebug", "motorDebugEvent", {1, 300, 10, 20, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(2, debug.size);
  EXPECT_EQ(std::vector<float>({3, 4}), debug.speeds);
  // Here even the count is missing, which has to read as no samples.
  deliver(Event::make("MotorDebug", "motorDebugEvent", {1}));
  EXPECT_EQ(0, debug.size);
}

TEST_F(ChannelsTest, ServoReadingsKeepAtMostSixteenServos) {
  Arm arm;
  arm.setComId(com.id());
  GrapplerReadings r;
  r.numServos = 3;
  r.angles[2] = 45.0f;
  r.errors[1] = 7;
  deliver(Event::make("Grappler", "readingsEvent", Grappler::encodeReadings(r)));
  EXPECT_EQ(3, arm.last.numServos);
  EXPECT_EQ(45.0f, arm.last.angles[2]);
  EXPECT_EQ(7, arm.last.errors[1]);

  std::vector<double> values = Grappler::encodeReadings(r);
  // The first encoded value is the number of servos. A claim of 40 has to be cut to 16, and the -3
  // below raised to 0.
  values[0] = 40;
  deliver(Event::make("Grappler", "readingsEvent", values));
  EXPECT_EQ(16, arm.last.numServos);
  deliver(Event::make("Grappler", "readingsEvent", {-3}));
  EXPECT_EQ(0, arm.last.numServos);
  EXPECT_EQ(-1, arm.last.errors[0]) << "missing values read as cleared";

  deliver(Event::make("Grappler", "storePositionsEvent", values));
  deliver(Event::make("Grappler", "storePositionsEvent", values));
  EXPECT_EQ(2, arm.stores) << "stored positions are discrete events";
}

TEST_F(ChannelsTest, CamerasAndScannersHearOnlyWhileSwitchedOn) {
  Cam camera;
  Scanner scanner;
  camera.setComId(com.id());
  scanner.setComId(com.id());
  // The scanner and the camera are bound but have no number yet, so a frame for camera 0 must not
  // be heard.
  deliver(Event::make("Camera", "imageReceivedEvent", {0, 0, 0}, "", 0));
  EXPECT_EQ(0, camera.frames);

  camera.setCameraNumber(0);
  scanner.setLaserRangeFinderNumber(0);
  EXPECT_EQ(std::vector<std::string>(
                {"Camera[0]::setCameraNumber 0", "LaserRangeFinder[0]::setLaserRangeFinderNumber 0"}),
            robot->lines());
  // The last argument is the number of the device the event belongs to; only the frame for number
  // 0 may be counted.
  deliver(Event::make("Camera", "imageReceivedEvent", {640, 480, 1920}, "", 1));
  EXPECT_EQ(0, camera.frames) << "another camera's frame";
  deliver(Event::make("Camera", "imageReceivedEvent", {640, 480, 1920}, "", 0));
  EXPECT_EQ(1, camera.frames);
  EXPECT_EQ(nullptr, camera.data) << "a frame without data";
  EXPECT_EQ(0u, camera.size);

  LaserRangeFinderReadings scan;
  scan.seq = 4;
  scan.frame_id = "laser";
  scan.angle_increment = 0.5f;
  scan.ranges = {1, 2, 3};
  scan.intensities = {7};
  deliver(scan.toEvent(0));
  EXPECT_EQ(4u, scanner.last.seq);
  EXPECT_EQ("laser", scanner.last.frame_id);
  EXPECT_EQ(0.5f, scanner.last.angle_increment);
  EXPECT_EQ(std::vector<float>({1, 2, 3}), scanner.last.ranges);
  EXPECT_EQ(std::vector<float>({7}), scanner.last.intensities);

  Event truncated = scan.toEvent(0);
  // Value 9 is the count of ranges and the ranges start at 10. With 11 values left there is room
  // for just one, whatever the count of 1e9 claims.
  truncated.values.resize(11);
  truncated.values[9] = 1e9;
  deliver(truncated);
  EXPECT_EQ(std::vector<float>({1}), scanner.last.ranges) << "a range count beyond the values is cut";

  // A number of -1 switches the camera off. The call is still recorded under the old number 0, and
  // the frame after it leaves the count at 1.
  camera.setCameraNumber(-1);
  deliver(Event::make("Camera", "imageReceivedEvent", {0, 0, 0}, "", 0));
  EXPECT_EQ(1, camera.frames);
  EXPECT_EQ("Camera[0]::setCameraNumber -1", robot->lines().back());
}

} // namespace
