/*
 * Tests the conversions between vectors and their polar or Cartesian parts, together with Rotate,
 * which relies on both polar directions. Reference tables cover the general cases, while small
 * examples pin down the axes, the zero vector and inputs of another type. Most comparisons are bit
 * for bit, so they also fix where the blocks round to float.
 */
#include "Polar2Vector.h"

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "Cartesian2Vector.h"
#include "FloatMatch.h"
#include "Rotate.h"
#include "TableCheck.h"
#include "Vector2Cartesian.h"
#include "Vector2Polar.h"
#include "Length.h"
#include "VectorTable.h"

namespace {

using blocktest::BlockHarness;
using blocktest::ReferenceTable;
using blocktest::sameValue;
using namespace kavrik::units::basic::vector;
using vectortest::matchesVector;
using vectortest::sameVector;
using vectortest::tableVector;
using vectortest::Variant;

TEST(Polar2VectorTest, BuildsTheVectorFromLengthAndDegrees) {
  const ReferenceTable table = ReferenceTable::reference("polar2vector.txt");
  BlockHarness block = BlockHarness::of<Polar2Vector>();
  for (std::size_t row = 0; row < table.rows(); ++row) {
    // The angle is given in degrees; the block converts it to radians itself.
    block.set({{"r", Variant(table.toFloat(row, "r"))}, {"phi", Variant(table.toFloat(row, "phi"))}});
    block.step();
    EXPECT_TRUE(matchesVector(table, row, "vec", block.output("vec")));
  }
}

TEST(Polar2VectorTest, NinetyDegreesShowsTheSinglePrecisionPi) {
  BlockHarness block = BlockHarness::of<Polar2Vector>();
  block.set({{"r", Variant(2.0f)}, {"phi", Variant(90.0f)}}).step();
  // Half of the single-precision pi lies slightly above the true value, so its cosine is about
  // -4.371139e-08 rather than 0. Times the length 2 that gives -8.742278e-08, while the sine
  // rounds to exactly 1 and y to 2.
  EXPECT_TRUE(sameVector(Vector2f(-8.742278e-08f, 2.0f), block.output("vec")));
}

TEST(Vector2PolarTest, WritesLengthThenDirectionInDegrees) {
  const ReferenceTable table = ReferenceTable::reference("vector2polar.txt");
  BlockHarness block = BlockHarness::of<Vector2Polar>();
  BlockHarness norm = BlockHarness::of<Length>();
  for (std::size_t row = 0; row < table.rows(); ++row) {
    const Variant vec(tableVector(table, row, "vec"));
    block.set("vec", vec).step();
    // The order matters as well as the names: the length is written before the direction.
    EXPECT_EQ(block.written(), (std::vector<std::string>{"r", "phi"}));
    EXPECT_TRUE(blocktest::matchesTable(table, row, {"r", blocktest::Kind::Float}, block.output("r")));
    EXPECT_TRUE(blocktest::matchesTable(table, row, {"phi", blocktest::Kind::Float}, block.output("phi")));
    // Length must agree with the "r" of Vector2Polar, so the same column serves for both.
    norm.set("a", vec).step();
    EXPECT_TRUE(blocktest::matchesTable(table, row, {"r", blocktest::Kind::Float}, norm.output("b")));
  }
}

TEST(Vector2PolarTest, DirectionsOnTheAxes) {
  BlockHarness block = BlockHarness::of<Vector2Polar>();
  // atan2(-1, 0) is minus a quarter turn, so directions below the x axis come out negative rather
  // than as 270.
  block.set("vec", Variant(Vector2f(0.0f, -1.0f))).step();
  EXPECT_TRUE(sameValue(1.0f, block.output<float>("r")));
  EXPECT_TRUE(sameValue(-90.0f, block.output<float>("phi")));
  // With a positive zero as y, atan2 gives +pi and so 180; a negative zero would give -180.
  block.set("vec", Variant(Vector2f(-1.0f, 0.0f))).step();
  EXPECT_TRUE(sameValue(180.0f, block.output<float>("phi")));
  // A float on the vector input reads as the zero vector, whose length and direction are both 0.
  // It also replaces the vector set before, so no earlier result may linger.
  block.set("vec", Variant(3.0f)).step();
  EXPECT_TRUE(sameValue(0.0f, block.output<float>("r")));
  EXPECT_TRUE(sameValue(0.0f, block.output<float>("phi")));
}

TEST(RotateTest, TurnsThePolarFormAndBuildsTheVectorBack) {
  const ReferenceTable table = ReferenceTable::reference("rotate.txt");
  BlockHarness block = BlockHarness::of<Rotate>();
  for (std::size_t row = 0; row < table.rows(); ++row) {
    block.set({{"a", Variant(tableVector(table, row, "a"))}, {"phi", Variant(table.toFloat(row, "phi"))}});
    block.step();
    EXPECT_TRUE(matchesVector(table, row, "b", block.output("b")));
  }
}

TEST(RotateTest, TheZeroVectorStaysZero) {
  BlockHarness block = BlockHarness::of<Rotate>();
  // The length is 0, so no angle, however large, may move the result away from zero.
  for (float phi : {0.0f, 33.0f, -270.0f, 1.0e9f}) {
    block.set({{"a", Variant(Vector2f())}, {"phi", Variant(phi)}}).step();
    const Vector2f b = block.output<Vector2f>("b");
    // Zero times a negative cosine or sine is -0, which EXPECT_EQ accepts as equal to 0 but a
    // bitwise comparison would reject.
    EXPECT_EQ(b[0], 0.0f);
    EXPECT_EQ(b[1], 0.0f);
  }
}

TEST(Cartesian2VectorTest, ComposesAndTakesApartComponents) {
  BlockHarness compose = BlockHarness::of<Cartesian2Vector>();
  // The integer 3 must arrive as 3.0f: scalar inputs are converted, unlike vector inputs.
  compose.set({{"x", Variant(-0.5f)}, {"y", Variant(3)}}).step();
  EXPECT_TRUE(sameVector(Vector2f(-0.5f, 3.0f), compose.output("vec")));

  BlockHarness split = BlockHarness::of<Vector2Cartesian>();
  // The composed output goes straight into the opposite block, which must return the same two
  // components.
  split.set("vec", compose.output("vec")).step();
  EXPECT_EQ(split.written(), (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(sameValue(-0.5f, split.output<float>("x")));
  EXPECT_TRUE(sameValue(3.0f, split.output<float>("y")));
}

} // namespace
