// The sensor and status blocks: one device value each (or two, or five) turned into outputs written
// on change.
#include <string>
#include <vector>

#include <QVector>
#include <gtest/gtest.h>

#include "Address.h"
#include "AnalogInput.h"
#include "Battery.h"
#include "Bumper.h"
#include "Connection.h"
#include "DigitalInput.h"
#include "DistanceSensor.h"
#include "EncoderInput.h"
#include "FloatMatch.h"
#include "Gyroscope.h"
#include "GyroscopeExt.h"
#include "PowerManagement.h"
#include "RobotBlock.h"
#include "TarnelBattery.h"

namespace {

using blocktest::sameValue;
using namespace kavrik::units::rovalo;
using rovalotest::RobotBlock;
using tyk::core::variant::Variant;

/// A block with one device value and one output per pair, and values that the device delivers in
/// turn: the output is written when the converted value changes.
struct SingleValueCase {
  // Shown in failure messages and, with spaces turned into underscores, used as the test name, so
  // labels must stay distinct after that replacement.
  const char* label;
  // A function instead of a block, so that the static table holds no live blocks and each test
  // builds its own.
  RobotBlock (*make)();
  const char* deviceName;
  const char* output;
  // One value per step. The test uses the same index for the expected values, so both vectors need
  // the same length.
  std::vector<Variant> delivered;
  /// The output's value after each step, empty when the step writes nothing.
  std::vector<Variant> written;
};

// The address selects the numbered device value: with 4, the cases below feed "ain4", "din4" and
// "distance4".
template <class Block> RobotBlock at4() { return RobotBlock::of<Block>({{"address", Variant(4)}}); }
template <class Block> RobotBlock plain() { return RobotBlock::of<Block>(); }

// GoogleTest finds this overload by argument-dependent lookup and prints the label in place of the
// raw struct.
void PrintTo(const SingleValueCase& c, std::ostream* out) { *out << c.label; }

// The function-local static is built on the first call, so the table is ready when the suite is
// instantiated from it. In the ADC row, 0.0 writes nothing at the first step, 2.5 is written once
// and not on its repeat, and the integer 7 comes out as the float 7.0. In the DigitalInput row, 2
// after 1 is still true, so nothing is written.
const std::vector<SingleValueCase>& singleValueCases() {
  static const std::vector<SingleValueCase> cases = {
      {"ADC",
       &at4<AnalogInput>,
       "ain4",
       "value",
       {Variant(0.0f), Variant(2.5f), Variant(2.5f), Variant(7)},
       {Variant(), Variant(2.5f), Variant(), Variant(7.0f)}},
      {"DigitalInput",
       &at4<DigitalInput>,
       "din4",
       "value",
       {Variant(0), Variant(1), Variant(2), Variant(0)},
       {Variant(), Variant(true), Variant(), Variant(false)}},
      {"DistanceSensor",
       &at4<DistanceSensor>,
       "distance4",
       "value",
       {Variant(0.0f), Variant(1.25f)},
       {Variant(), Variant(1.25f)}},
      {"Bumper",
       &plain<Bumper>,
       "bumper",
       "value",
       {Variant(false), Variant(true), Variant(true)},
       {Variant(), Variant(true), Variant()}},
      {"Connection quality",
       &plain<Connection>,
       "connection_quality",
       "quality",
       {Variant(0), Variant(100.0f), Variant(99)},
       {Variant(), Variant(100.0f), Variant(99.0f)}},
      {"Connection connected",
       &plain<Connection>,
       "connection_connected",
       "connected",
       {Variant(true), Variant(true), Variant(false)},
       {Variant(true), Variant(), Variant(false)}},
      {"PowerManagement current",
       &plain<PowerManagement>,
       "power_current",
       "current",
       {Variant(1.5f)},
       {Variant(1.5f)}},
      {"PowerManagement voltage",
       &plain<PowerManagement>,
       "power_voltage",
       "voltage",
       {Variant(24.0f)},
       {Variant(24.0f)}},
      {"EncoderInput velocity",
       &plain<EncoderInput>,
       "encoderinput_velocity",
       "velocity",
       {Variant(-3)},
       {Variant(-3.0f)}},
      {"EncoderInput position",
       &plain<EncoderInput>,
       "encoderinput_position",
       "position",
       {Variant(12)},
       {Variant(12.0f)}},
  };
  return cases;
}

class SingleValueTest : public ::testing::TestWithParam<SingleValueCase> {};

// The block is started once and kept for all steps, since whether a value counts as changed
// depends on the values before it.
TEST_P(SingleValueTest, WritesTheConvertedValueWhenItChanges) {
  const SingleValueCase& c = GetParam();
  RobotBlock block = c.make();
  block.start();
  for (std::size_t i = 0; i < c.delivered.size(); ++i) {
    // Adds the step's index to failure messages, which would otherwise name only the case.
    SCOPED_TRACE(i);
    block.input(c.deviceName, c.delivered[i]).step();
    bool written = false;
    // Searches for the one output instead of comparing the whole list, because a block such as
    // Connection has further outputs that this case doesn't describe.
    for (const std::string& name : block.written()) {
      written = written || name == c.output;
    }
    // An empty expected value means that the output must be absent from this step's writes. At
    // index 2 of the ADC row, for example, both sides are false.
    ASSERT_EQ(!c.written[i].isEmpty(), written);
    if (written) {
      // The type is compared as well as the text, because equal text doesn't prove that the value
      // was converted to the expected type.
      EXPECT_EQ(c.written[i].type(), block.output(c.output).type());
      EXPECT_EQ(c.written[i].toString(), block.output(c.output).toString());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, SingleValueTest, ::testing::ValuesIn(singleValueCases()),
                         [](const ::testing::TestParamInfo<SingleValueCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in parameter
                           // names, so "Connection quality" becomes "Connection_quality".
                           std::string name = info.param.label;
                           for (char& c : name) {
                             if (c == ' ') {
                               c = '_';
                             }
                           }
                           return name;
                         });

// The heading is there after start() alone, without a step or a delivered distance.
TEST(DistanceSensorTest, TheHeadingOfSensorFourIs160Degrees) {
  RobotBlock sensor = RobotBlock::of<DistanceSensor>({{"address", Variant(4)}});
  sensor.start();
  // Set by get() to tell whether the output really holds a float, which the compared number alone
  // would not show.
  bool isFloat = false;
  EXPECT_EQ(160.0f, sensor.output("heading").get<float>(&isFloat));
  EXPECT_TRUE(isFloat);
}

// The reset goes the other way, from a block input to a device output, and the integer 3 arrives
// as 3. Velocity and position, by contrast, turn integers into floats.
TEST(EncoderInputTest, PassesTheResetOnUnconverted) {
  RobotBlock encoder = RobotBlock::of<EncoderInput>();
  encoder.set("resetPosition", Variant(3)).step();
  EXPECT_EQ(3, encoder.deviceOutput("encoderinput_resetPosition").get<int>());
}

TEST(GyroscopeTest, WritesBothWhenEitherChanges) {
  RobotBlock gyro = RobotBlock::of<Gyroscope>();
  RobotBlock ext = RobotBlock::of<GyroscopeExt>();
  // Zeros for both values are no change for a newly started block, so the first step writes
  // nothing.
  gyro.input("gyro_angle", Variant(0.0f)).input("gyro_rate", Variant(0.0f)).start().step();
  EXPECT_TRUE(gyro.written().empty());
  // Only the rate changes, yet the angle is written along with it, still at 0.0.
  gyro.input("gyro_rate", Variant(0.1f)).step();
  EXPECT_EQ((std::vector<std::string>{"angle", "rate"}), gyro.written());
  EXPECT_EQ(0.0f, gyro.output<float>("angle"));
  ext.input("gyro_ext_angle", Variant(1.0f)).step();
  EXPECT_EQ((std::vector<std::string>{"angle", "rate"}), ext.written());
  // An angle of 1 radian comes out in degrees, about 57.3. The rate was never delivered but is
  // written too.
  EXPECT_TRUE(sameValue(180.0f / 3.1415927f, ext.output<float>("angle")));
}

// The type name is matched with its case: "Pb" gives 0 and "NiMH" gives 1, while "pb" gives -1.
TEST(BatteryTest, TypeCodesAndChanges) {
  RobotBlock battery = RobotBlock::of<Battery>();
  battery.input("batteryType", Variant(std::string())).start().step();
  EXPECT_TRUE(battery.written().empty()) << "an empty type writes nothing";
  battery.input("batteryType", Variant(std::string("pb"))).step();
  EXPECT_EQ(-1, battery.output<int>("batteryType"));
  battery.input("batteryType", Variant(std::string("Pb"))).step();
  EXPECT_EQ(0, battery.output<int>("batteryType"));
  battery.input("batteryType", Variant(std::string("NiMH"))).step();
  EXPECT_EQ(1, battery.output<int>("batteryType"));
  // Four values change before a single step, and all four outputs are written in it. The battery
  // type isn't delivered again, so it is missing from the list. The integer 1 for batteryLow is
  // read back as true.
  battery.input("ext_power", Variant(true)).input("num_chargers", Variant(2)).input("batteryLow", Variant(1));
  battery.input("batteryLowShutdownCounter", Variant(30)).step();
  EXPECT_EQ(
      (std::vector<std::string>{"ext_power", "num_chargers", "batteryLow", "batteryLowShutdownCounter"}),
      battery.written());
  EXPECT_EQ(2, battery.output<int>("num_chargers"));
  EXPECT_EQ(true, battery.output<bool>("batteryLow"));
}

// The number is a zero-based index applied to all four vectors, so slot 1 takes the second
// elements: 12.5 V, capacity 0.75, loading and connected.
TEST(TarnelBatteryTest, OneSlotOfEachNewVoltageVector) {
  RobotBlock slot1 = RobotBlock::of<TarnelBattery>({{"number", Variant(1)}});
  slot1.input("tarnel_voltages", Variant(QVector<float>{12.0f, 12.5f}));
  slot1.input("tarnel_capacities", Variant(QVector<float>{0.5f, 0.75f}));
  slot1.input("tarnel_accu_loading", Variant(QVector<bool>{false, true}));
  slot1.input("tarnel_accu_connected", Variant(QVector<bool>{true, true}));
  slot1.start().step();
  EXPECT_EQ(12.5f, slot1.output<float>("voltage"));
  EXPECT_EQ(0.75f, slot1.output<float>("capacity"));
  EXPECT_EQ(true, slot1.output<bool>("loading"));
  EXPECT_EQ(true, slot1.output<bool>("connected"));
  // No vector is delivered between the two steps, so the second has nothing to write.
  slot1.step();
  EXPECT_TRUE(slot1.written().empty()) << "the same vector again";

  // A slot beyond the vectors (or a vector of another kind) gives integer zeros and false, at each
  // new voltage vector.
  for (int number : {2, -1}) {
    // The new block shares slot1's device, which is why the voltages fed through slot1 below reach
    // it. With two elements per vector, 2 is just past the last index and -1 lies before the
    // first.
    RobotBlock slot = RobotBlock::of<TarnelBattery>({{"number", Variant(number)}}, &slot1.device());
    // Both rounds deliver equal voltages and still write all four outputs, so a new delivery is
    // the trigger here, not a changed number as in the single-value blocks.
    for (int delivery = 0; delivery < 2; ++delivery) {
      slot1.input("tarnel_voltages", Variant(QVector<float>{12.0f, 12.5f}));
      slot.step();
      // Tells the integer 0 of the fallback from the float 0.0 that a slot within the vectors
      // could hold.
      bool isInt = false;
      EXPECT_EQ(0, slot.output("voltage").get<int>(&isInt));
      EXPECT_TRUE(isInt);
      EXPECT_EQ(0, slot.output("capacity").get<int>());
      EXPECT_EQ(false, slot.output("loading").get<bool>());
      EXPECT_EQ(4u, slot.written().size());
    }
  }
  // Only the capacities are of the wrong kind. The voltages still hold 12.5 at index 1, yet the
  // voltage output falls back to 0 as well, so one unsuitable vector is enough to clear it.
  slot1.input("tarnel_capacities", Variant(std::string("none")));
  slot1.input("tarnel_voltages", Variant(QVector<float>{12.0f, 12.5f})).step();
  EXPECT_EQ(0, slot1.output("voltage").get<int>());
}

TEST(AddressTest, TheConfiguredAddressOnChange) {
  RobotBlock block = RobotBlock::of<Address>();
  // The address comes from the device's configuration, not from a delivered input, and is set
  // before the block starts. The first step writes it, and the second finds it unchanged and
  // writes nothing.
  block.device().set(rovalotest::HostStub::Config, "ipAddress", Variant(std::string("sim")));
  block.start().step();
  EXPECT_EQ("sim", block.output<std::string>("address"));
  block.step();
  EXPECT_TRUE(block.written().empty());
}

} // namespace
