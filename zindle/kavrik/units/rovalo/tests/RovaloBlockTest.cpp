// The rules every robot block shares: names fixed at creation from a channel number of 0 to 9,
// outputs written on change, usage counters, registration of cameras and scanners, a unit without
// a device, and the single-precision angle conversions.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnalogInput.h"
#include "AxisWriter.h"
#include "Camera.h"
#include "DigitalInput.h"
#include "DigitalOutput.h"
#include "DigitalOutputReader.h"
#include "DistanceSensor.h"
#include "DriveSystem.h"
#include "Dummy.h"
#include "FloatMatch.h"
#include "Gyroscope.h"
#include "KYRAGripperOpener.h"
#include "KYRAWriter.h"
#include "KYRAXY.h"
#include "LaserRangeFinder.h"
#include "LaserRangeFinderInfo.h"
#include "Motor.h"
#include "Odometry.h"
#include "Omnidrive.h"
#include "Relay.h"
#include "RelayReader.h"
#include "RobotBlock.h"
#include "plugin/simulation/PluginException.h"
#include "tessil/Log.h"

namespace {

using blocktest::sameValue;
using namespace kavrik::units::rovalo;
using rovalotest::HostStub;
using rovalotest::RobotBlock;
using tyk::core::variant::Variant;

/// A block class that builds a device name from its "address", and the name it builds for 7.
struct ChannelCase {
  // Becomes the end of the generated test's name, so it has to be unique in the table and made of
  // letters, digits or underscores.
  const char* label;
  // A plain function pointer lets blocks of different classes share one table. Each call makes a
  // fresh block.
  RobotBlock (*make)(const RobotBlock::States&);
  // The text that a refusal's message has to contain.
  const char* typeId;
};

// Gives each block class a function of the same signature. RobotBlock::of itself does not fit the
// pointer, since its default arguments are not part of its type; here they supply a stub device of
// the block's own.
template <class Block> RobotBlock make(const RobotBlock::States& states) {
  return RobotBlock::of<Block>(states);
}

const ChannelCase channelCases[] = {
    {"AnalogInput", &make<AnalogInput>, "TYK GmbH Rovalo ADC"},
    {"DigitalInput", &make<DigitalInput>, "TYK GmbH Rovalo Digital Input"},
    {"DistanceSensor", &make<DistanceSensor>, "TYK GmbH Rovalo Distance Sensor"},
    {"DigitalOutput", &make<DigitalOutput>, "TYK GmbH Rovalo Digital Output"},
    {"DigitalOutputReader", &make<DigitalOutputReader>, "TYK GmbH Rovalo Digital Output Reader"},
    {"Relay", &make<Relay>, "TYK GmbH Rovalo Relay"},
    {"RelayReader", &make<RelayReader>, "TYK GmbH Rovalo Relay Reader"},
    {"Motor", &make<Motor>, "TYK GmbH Rovalo Motor"},
    {"Camera", &make<Camera>, "TYK GmbH Rovalo Camera"},
    {"LaserRangeFinder", &make<LaserRangeFinder>, "TYK GmbH Rovalo Laser Rangefinder"},
    {"LaserRangeFinderInfo", &make<LaserRangeFinderInfo>, "TYK GmbH Rovalo Laser Rangefinder Info"},
    {"AxisWriter", &make<AxisWriter>, "TYK GmbH Rovalo Arm Axis Writer"},
    {"KYRAWriter", &make<KYRAWriter>, "TYK GmbH Rovalo Snuvel Bellows Writer"},
};

// Keeps no state of its own; each test instance gets one row of the table through GetParam().
class ChannelNumberTest : public ::testing::TestWithParam<ChannelCase> {};

// A number the device's one-digit names cannot hold refuses the block when it is made, naming the
// type and the number, instead of building a name no device variable has.
TEST_P(ChannelNumberTest, OnlyZeroToNineAreTaken) {
  // -1 and 10 lie just outside the range. The smallest int is written as a subtraction because
  // 2147483648 does not fit an int literal. NaN compares false with everything, so a check for
  // "below 0 or above 9" alone would let it through.
  for (const Variant& number :
       {Variant(-1), Variant(10), Variant(123456789), Variant(-2147483647 - 1), Variant(std::nanf(""))}) {
    SCOPED_TRACE(number.toString());
    try {
      GetParam().make({{"address", number}});
      // Reached only if the block was made. It records the failure without throwing, so the
      // remaining numbers are still tried.
      ADD_FAILURE() << "taken";
    } catch (const plugin::simulation::PluginException& e) {
      const std::string message = e.what();
      EXPECT_NE(std::string::npos, message.find(GetParam().typeId)) << message;
      EXPECT_NE(std::string::npos, message.find(number.toString())) << message;
    }
  }
  // The check applies to the converted number: a fraction, an empty value and a numeric string are
  // taken as well. Only the absence of an exception is checked here, not the name that results.
  for (const Variant& number :
       {Variant(0), Variant(9), Variant(2.5f), Variant(), Variant(std::string("4"))}) {
    EXPECT_NO_THROW(GetParam().make({{"address", number}})) << number.toString();
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, ChannelNumberTest, ::testing::ValuesIn(channelCases),
                         [](const ::testing::TestParamInfo<ChannelCase>& info) { return info.param.label; });

TEST(RovaloBlockTest, TheNameIsFixedWhenTheBlockIsMade) {
  RobotBlock adc = RobotBlock::of<AnalogInput>({{"address", Variant(3)}});
  adc.input("ain3", Variant(1.5f)).input("ain5", Variant(2.5f));
  // Changes the state variable after the block was made. "ain5" holds 2.5, so a block that read
  // its address again at start or in a step would put out 2.5 instead of 1.5.
  adc.block().host().states["address"] = Variant(5);
  adc.start().step();
  EXPECT_EQ(1.5f, adc.output<float>("value"));
  // The next run's block takes the new number.
  RobotBlock next = RobotBlock::of<AnalogInput>({{"address", Variant(5)}}, &adc.device());
  // Runs on the first block's device, where both readings are still in place, so the address is
  // all that differs. The first block owns that device and has to outlive this one.
  next.start().step();
  EXPECT_EQ(2.5f, next.output<float>("value"));
}

TEST(RovaloBlockTest, AnOutputIsWrittenOnlyWhenItsValueChanges) {
  RobotBlock adc = RobotBlock::of<AnalogInput>({{"address", Variant(0)}});
  adc.input("ain0", Variant(0.0f)).start();
  for (int i = 0; i < 3; ++i) {
    adc.step();
    EXPECT_TRUE(adc.written().empty()) << "a reading at the neutral value writes nothing";
  }
  adc.input("ain0", Variant(0.25f)).step();
  EXPECT_EQ(std::vector<std::string>{"value"}, adc.written());
  adc.step();
  EXPECT_TRUE(adc.written().empty());
  // A NaN differs from everything, itself included.
  adc.input("ain0", Variant(std::nanf(""))).step();
  // The name is still listed after a second step with the same NaN, since the comparison with the
  // last value never finds them equal.
  adc.step();
  EXPECT_EQ(std::vector<std::string>{"value"}, adc.written());
  // start forgets the last value: the same reading is written again after a change back.
  adc.input("ain0", Variant(0.25f)).start();
  // This write would happen anyway, because 0.25 follows a NaN. The start after it is the real
  // check: the reading stays at 0.25 and is written again all the same.
  adc.step();
  EXPECT_EQ(std::vector<std::string>{"value"}, adc.written());
  adc.start();
  adc.step();
  EXPECT_EQ(std::vector<std::string>{"value"}, adc.written());
}

TEST(RovaloBlockTest, TwoBlocksOnOneOutputBothCountAndTheLastOneWins) {
  HostStub device;
  RobotBlock first = RobotBlock::of<DigitalOutput>({{"address", Variant(3)}}, &device);
  RobotBlock second = RobotBlock::of<DigitalOutput>({{"address", Variant(3)}}, &device);
  // Starts the counter as a signed 0; the blocks still have to leave an unsigned value behind, as
  // the flag below checks.
  device.set(HostStub::State, "numDout3", Variant(0));
  first.set("value", Variant(true)).step();
  second.set("value", Variant(false)).step();
  bool isUnsigned = false;
  EXPECT_EQ(2u, device.get(HostStub::State, "numDout3").get<unsigned int>(&isUnsigned));
  EXPECT_TRUE(isUnsigned);
  // The second block stepped last, so its false replaces the first one's true, while the counter
  // shows that two blocks use the output.
  EXPECT_EQ(false, device.get(HostStub::Output, "dout3").get<bool>());

  RobotBlock relay1 = RobotBlock::of<Relay>({{"address", Variant(1)}}, &device);
  RobotBlock relay2 = RobotBlock::of<Relay>({{"address", Variant(1)}}, &device);
  relay1.set("value", Variant(1)).step();
  relay2.set("value", Variant(3)).step();
  EXPECT_EQ(2u, device.get(HostStub::State, "numRelay1").toUInt());
  EXPECT_EQ(3, device.get(HostStub::Output, "relay1").get<int>()) << "passed on unconverted";
}

TEST(RovaloBlockTest, CamerasAndScannersRegisterOncePerBlock) {
  HostStub device;
  RobotBlock camera1 = RobotBlock::of<Camera>({{"address", Variant(0)}}, &device);
  RobotBlock camera2 = RobotBlock::of<Camera>({{"address", Variant(0)}}, &device);
  RobotBlock scanner = RobotBlock::of<LaserRangeFinder>({{"address", Variant(0)}}, &device);
  // The first camera and the scanner are started anew in each round and the second camera never
  // is. Neither may change the count: one registration for each block, however many runs and steps
  // it goes through.
  for (int i = 0; i < 3; ++i) {
    camera1.start().step();
    camera2.step();
    scanner.start().step();
  }
  EXPECT_EQ(2u, device.get(HostStub::State, "numCameras0").toUInt());
  EXPECT_EQ(1u, device.get(HostStub::State, "numLaserRangeFinders0").toUInt());
  // The value alone would not show a repeated write of the same 1, so the writes are counted as
  // well.
  EXPECT_EQ(1, device.writes(HostStub::State, "numLaserRangeFinders0"));
}

// A block of a device-bound type outside any device skips its steps and keeps its outputs; blocks
// that only compute still compute; the fleet-job blocks never ask for a device.
TEST(RovaloBlockTest, WithoutADeviceOnlyTheComputingBlocksStep) {
  RobotBlock adc = RobotBlock::of<AnalogInput>({{"address", Variant(0)}}, nullptr, false);
  RobotBlock drive = RobotBlock::of<DriveSystem>({}, nullptr, false);
  RobotBlock odometry = RobotBlock::of<Odometry>({}, nullptr, false);
  RobotBlock distance = RobotBlock::of<DistanceSensor>({{"address", Variant(2)}}, nullptr, false);
  for (RobotBlock* block : {&adc, &drive, &odometry, &distance}) {
    // All four get the same inputs for simplicity. "vx_set" is there for the drive and "set" for
    // the odometry, to give them something they would send if they had a device.
    block->set("vx_set", Variant(100.0f)).set("set", Variant(true)).start();
    EXPECT_NO_THROW(block->step());
    EXPECT_NO_THROW(block->step());
    // Reports each name on its own, so that a failure tells which output was written.
    for (const std::string& name : block->written()) {
      ADD_FAILURE() << name << " written without a device";
    }
  }
  // The heading follows from the sensor's number, 80 for number 2, and is written by start. The
  // loop above does not report it because it looks at what was written after the second step.
  EXPECT_EQ(80.0f, distance.output<float>("heading")) << "start needs no device";

  RobotBlock omnidrive = RobotBlock::of<Omnidrive>({}, nullptr, false);
  omnidrive.set("type", Variant(2)).set("vx", Variant(100.0f)).step();
  // Only the presence of a wheel speed matters here, not its value.
  EXPECT_FALSE(omnidrive.output("m1").isEmpty());
  RobotBlock segment = RobotBlock::of<KYRAXY>({}, nullptr, false);
  segment.set("y", Variant(1.0f)).step();
  EXPECT_EQ(1.0f, segment.output<float>("b1"));
  RobotBlock opener = RobotBlock::of<KYRAGripperOpener>({}, nullptr, false);
  opener.step();
  EXPECT_EQ(true, opener.output<bool>("rel2"));
  // Computing without a device is not enough: this block must not even ask for one.
  EXPECT_TRUE(opener.block().host().callsOf("getDeviceCallback").empty());

  // Unlike the blocks above, this one does have a device. The empty lists below therefore show
  // that it leaves the device alone through a whole start, step and stop.
  RobotBlock fleet = RobotBlock::of<Dummy>();
  fleet.set("anything", Variant(1)).start().step().stop();
  EXPECT_TRUE(fleet.block().host().calls.empty());
  EXPECT_TRUE(fleet.device().names(HostStub::Output).empty());
  EXPECT_EQ(plugin::simulation::STEP_ON_CHANGE, fleet.block().unit()->behavior());
}

/// The Warning lines logged while it lives.
class Warnings {
public:
  // The receiver captures this object and may be called as soon as it is registered. That works
  // because "lines" is declared before "_id" and so is already constructed by then.
  Warnings()
      : _id(tessil::Log::registerReceiver(
            [this](tessil::Log::LogMessageVerbosity, const std::string& text) { lines.push_back(text); },
            tessil::Log::VerbosityWarning)) {}
  // The receiver has to go before "lines" is destroyed, or a later warning would be appended to a
  // dead vector.
  ~Warnings() { tessil::Log::unregisterReceiver(_id); }
  std::vector<std::string> lines;

private:
  tessil::Log::ReceiverId _id;
};

TEST(RovaloBlockTest, WithoutADeviceOneWarningPerRun) {
  // Made before the block, so that warnings from its creation would be counted too.
  Warnings warnings;
  RobotBlock motor = RobotBlock::of<Motor>({{"address", Variant(1)}}, nullptr, false);
  motor.start().step().step().step();
  // An assertion rather than an expectation, because the next line reads the first element.
  ASSERT_EQ(1u, warnings.lines.size());
  EXPECT_NE(std::string::npos, warnings.lines[0].find("TYK GmbH Rovalo Motor")) << warnings.lines[0];
  // Stop and start begin a new run, which warns once more however many steps it has: 1 + 1 = 2
  // lines in total.
  motor.stop().start().step().step();
  EXPECT_EQ(2u, warnings.lines.size()) << "the next run warns again";
}

TEST(RovaloBlockTest, ARefusedChannelIsLoggedAsAWarning) {
  Warnings warnings;
  // The refusal is both thrown and logged; the lines below expect the log to name the type and the
  // number as well.
  EXPECT_THROW(RobotBlock::of<AnalogInput>({{"address", Variant(12)}}), plugin::simulation::PluginException);
  ASSERT_EQ(1u, warnings.lines.size());
  EXPECT_NE(std::string::npos, warnings.lines[0].find("TYK GmbH Rovalo ADC")) << warnings.lines[0];
  EXPECT_NE(std::string::npos, warnings.lines[0].find("12")) << warnings.lines[0];
}

TEST(RovaloBlockTest, AnglesConvertInSinglePrecision) {
  RobotBlock gyro = RobotBlock::of<Gyroscope>();
  for (float radians : {1.0f, -0.5f, 3.1415927f, 1.0e-3f}) {
    gyro.input("gyro_angle", Variant(radians)).input("gyro_rate", Variant(radians / 2.0f)).step();
    // Multiplies first and divides afterwards, all in float. Scaling by a precomputed 180 / pi, or
    // going through double, could round the last digit differently and fail the comparison.
    const float degrees = (180.0f * radians) / 3.1415927f;
    EXPECT_TRUE(sameValue(degrees, gyro.output<float>("angle")));
    EXPECT_TRUE(sameValue((180.0f * (radians / 2.0f)) / 3.1415927f, gyro.output<float>("rate")));
  }
  RobotBlock odometry = RobotBlock::of<Odometry>();
  // The opposite direction: 90° is sent to the device as about 1.5708 rad, again with the
  // multiplication before the division.
  odometry.set("set", Variant(true)).set("phi_in", Variant(90.0f)).step();
  EXPECT_TRUE(
      sameValue((3.1415927f * 90.0f) / 180.0f, odometry.deviceOutput("odometry_set_phi").get<float>()));
}

} // namespace
