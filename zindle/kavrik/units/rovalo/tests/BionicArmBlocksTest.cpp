// The bionic arm blocks: the pole model of a segment, the gripper's valves and bellows, the
// pressures, the string potentiometers and the blocks that reach a named device variable.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FloatMatch.h"
#include "KYRAAIN.h"
#include "KYRADIN.h"
#include "KYRADOUT.h"
#include "KYRAGripperOpener.h"
#include "KYRAGripperRotate.h"
#include "KYRAReader.h"
#include "KYRAStringPotis.h"
#include "KYRAWriter.h"
#include "KYRAXY.h"
#include "RobotBlock.h"
#include "TableCheck.h"
#include "tyk/core/Vector.h"
#include "tyk/rovalo/api2/KyraArmSimple.h"

namespace {

using blocktest::ReferenceTable;
using blocktest::sameValue;
using namespace kavrik::units::rovalo;
using rovalotest::RobotBlock;
using tyk::core::variant::Variant;

// Element i holds 1.5 * (i + 1), so every element differs and a wrong index shows: element 2 is
// 4.5, element 3 is 6 and element 5 is 9.
tyk::core::Vector<float> values(int count) {
  tyk::core::Vector<float> v;
  v.resize(count, 0.0f);
  for (int i = 0; i < count; ++i) {
    v[i] = 1.5f * (i + 1);
  }
  return v;
}

TEST(KyraArmSimpleTest, PressuresOfTheBendingDirections) {
  const ReferenceTable table = ReferenceTable::reference("xy2pressure.txt");
  RobotBlock segment = RobotBlock::of<KYRAXY>();
  for (std::size_t row = 0; row < table.rows(); ++row) {
    SCOPED_TRACE(table.where(row));
    float p[3];
    // Each table row is checked twice, through the plain function and through the block, so a
    // failure tells whether the formula or the block's wiring to b0, b1 and b2 is off.
    tyk::rovalo::api2::KyraArmSimple::xy2pressure(table.toFloat(row, "x"), table.toFloat(row, "y"), &p[0],
                                                  &p[1], &p[2]);
    segment.set("x", Variant(table.toFloat(row, "x"))).set("y", Variant(table.toFloat(row, "y"))).step();
    const char* columns[] = {"p1", "p2", "p3"};
    const char* outputs[] = {"b0", "b1", "b2"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(sameValue(table.toFloat(row, columns[i]), p[i])) << columns[i];
      EXPECT_TRUE(sameValue(table.toFloat(row, columns[i]), segment.output<float>(outputs[i]))) << outputs[i];
    }
  }
}

TEST(KyraArmSimpleTest, TheDocumentedPoints) {
  float p1, p2, p3;
  tyk::rovalo::api2::KyraArmSimple::xy2pressure(0.0f, 1.0f, &p1, &p2, &p3);
  EXPECT_EQ(0.0f, p1);
  EXPECT_EQ(1.0f, p2);
  EXPECT_EQ(1.0f, p3);
  // Bending along x alone leaves p2 at zero and makes p3 twice p1. These two are not round
  // numbers, hence the tolerance of 1e-5.
  tyk::rovalo::api2::KyraArmSimple::xy2pressure(0.5f, 0.0f, &p1, &p2, &p3);
  EXPECT_NEAR(0.38034f, p1, 1e-5f);
  EXPECT_EQ(0.0f, p2);
  EXPECT_NEAR(0.76069f, p3, 1e-5f);
}

TEST(GripperOpenerTest, ValvesForOpenAndClose) {
  RobotBlock opener = RobotBlock::of<KYRAGripperOpener>();
  struct Case {
    bool open, close, rel1, rel2;
  };
  // Open wins over close: with open set, both valves are off whatever close says. Without open,
  // rel2 is on, and rel1 joins it only when close is set.
  for (const Case& c : {Case{true, false, false, false}, Case{true, true, false, false},
                        Case{false, false, false, true}, Case{false, true, true, true}}) {
    opener.set("open", Variant(c.open)).set("close", Variant(c.close)).step();
    EXPECT_EQ(c.rel1, opener.output<bool>("rel1")) << c.open << c.close;
    EXPECT_EQ(c.rel2, opener.output<bool>("rel2")) << c.open << c.close;
  }
}

TEST(GripperRotateTest, OneBellowsPerDirection) {
  RobotBlock rotate = RobotBlock::of<KYRAGripperRotate>();
  // The sign picks the bellows and the amount is its absolute value, so -3 puts 3 on b7.
  rotate.set("rotate", Variant(-3.0f)).step();
  EXPECT_EQ(3.0f, rotate.output<float>("b7"));
  EXPECT_EQ(0.0f, rotate.output<float>("b8"));
  // Turning the other way must also release b7, which falls from 3 to 0. The int 2 arrives as a
  // float.
  rotate.set("rotate", Variant(2)).step();
  EXPECT_EQ(0.0f, rotate.output<float>("b7"));
  EXPECT_EQ(2.0f, rotate.output<float>("b8"));
}

TEST(StringPotisTest, SixOutputsEveryStepZerosForMissingValues) {
  RobotBlock potis = RobotBlock::of<KYRAStringPotis>();
  // Four values fill poti1 to poti4. The two outputs left over are still written, as an int 0
  // rather than a float.
  potis.input("kyra_string_potis", Variant(values(4))).step();
  EXPECT_EQ((std::vector<std::string>{"poti1", "poti2", "poti3", "poti4", "poti5", "poti6"}),
            potis.written());
  EXPECT_EQ(6.0f, potis.output<float>("poti4"));
  bool isInt = false;
  EXPECT_EQ(0, potis.output("poti5").get<int>(&isInt));
  EXPECT_TRUE(isInt);
  // With nine values the sixth, 9, goes to poti6 and the last three have no output.
  potis.input("kyra_string_potis", Variant(values(9))).step();
  EXPECT_EQ(9.0f, potis.output<float>("poti6"));
  potis.input("kyra_string_potis", Variant(1.0f)).step();
  EXPECT_EQ(0, potis.output("poti1").get<int>()) << "another kind reads as an empty vector";
}

TEST(BellowsTest, ReaderAndWriter) {
  RobotBlock reader = RobotBlock::of<KYRAReader>({{"address", Variant(2)}});
  reader.input("kyra_readings", Variant(values(8))).step();
  EXPECT_EQ(4.5f, reader.output<float>("value"));
  // Eight readings have the indices 0 to 7, so 8 is the first address beyond them. These blocks
  // share the first reader's device, so the readings are there and only the address makes the
  // value 0.
  for (int address : {9, 8, -1, 2147483647}) {
    RobotBlock beyond = RobotBlock::of<KYRAReader>({{"address", Variant(address)}}, &reader.device());
    beyond.step();
    EXPECT_EQ(0.0f, beyond.output<float>("value")) << address;
  }
  RobotBlock writer = RobotBlock::of<KYRAWriter>({{"address", Variant(5)}});
  writer.set("value", Variant(3)).step();
  EXPECT_EQ(3, writer.deviceOutput("kyra_b5").get<int>()) << "unconverted";
}

TEST(NamedVariableTest, AinDinAndDoutReachTheNamedVariableUnconverted) {
  RobotBlock ain = RobotBlock::of<KYRAAIN>({{"devinputname", Variant(std::string("kyra_foil_poti"))}});
  // The input is a double on purpose: the type flag below shows that it is not narrowed to a float
  // on the way.
  ain.input("kyra_foil_poti", Variant(0.75)).step();
  bool isDouble = false;
  EXPECT_EQ(0.75, ain.output("value").get<double>(&isDouble));
  EXPECT_TRUE(isDouble);
  RobotBlock din = RobotBlock::of<KYRADIN>({{"devinputname", Variant(std::string("kyra_pressure_sensor"))}});
  // The second step sees the same input. Since written() covers only the latest step, "value" in
  // it proves that an unchanged value is written again.
  din.input("kyra_pressure_sensor", Variant(true)).step().step();
  EXPECT_EQ((std::vector<std::string>{"value"}), din.written()) << "every step";
  RobotBlock dout = RobotBlock::of<KYRADOUT>({{"devoutputname", Variant(std::string("kyra_compressors"))}});
  dout.set("value", Variant(1)).step();
  EXPECT_EQ(1, dout.deviceOutput("kyra_compressors").get<int>());
}

} // namespace
