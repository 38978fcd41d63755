// The six comparison blocks against one reference table, each writing its own column.
#include <functional>
#include <limits>
#include <ostream>
#include <utility>
#include <string>

#include <gtest/gtest.h>

#include "Equality.h"
#include "Greater.h"
#include "GreaterOrEqual.h"
#include "Inequality.h"
#include "Less.h"
#include "LessOrEqual.h"
#include "TableCheck.h"

namespace {

using blocktest::BlockHarness;
using blocktest::Kind;
using blocktest::ReferenceTable;
using namespace kavrik::units::basic::comparison;
using tyk::core::variant::Variant;

// Pairs an output name with a factory; the name also selects the table column and labels the test.
struct ComparisonCase {
  const char* output;
  std::function<BlockHarness()> make;
};

void PrintTo(const ComparisonCase& block, std::ostream* out) { *out << block.output; }

class ComparisonTest : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(ComparisonTest, MatchesTheReferenceTable) {
  BlockHarness block = GetParam().make();
  // The operands are shared by all six blocks, and only the expected column differs.
  blocktest::expectTable(block, ReferenceTable::reference("comparisons.txt"),
                         {{"op1", Kind::Float}, {"op2", Kind::Float}}, {{GetParam().output, Kind::Bool}});
}

TEST_P(ComparisonTest, ReadsOp1ThenOp2AndWritesOnlyItsOutput) {
  BlockHarness block = GetParam().make();
  block.step();
  const auto reads = block.host().callsOf("readInput");
  // A fatal check, since the next lines index both reads.
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].arguments.front(), "op1");
  EXPECT_EQ(reads[1].arguments.front(), "op2");
  EXPECT_EQ(block.written(), std::vector<std::string>{GetParam().output});
}

// This holds for inequality too, unlike the built-in != operator: the difference is NaN, and NaN
// >= tolerance is false.
TEST_P(ComparisonTest, AnyNaNWritesFalse) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const auto& operands :
       {std::make_pair(nan, 0.0f), std::make_pair(0.0f, nan), std::make_pair(nan, nan)}) {
    BlockHarness block = GetParam().make();
    block.set({{"op1", Variant(operands.first)}, {"op2", Variant(operands.second)}}).step();
    bool isBool = false;
    EXPECT_FALSE(block.output<bool>(GetParam().output, &isBool));
    EXPECT_TRUE(isBool);
  }
}

// An integer and a double go in on one side, floats on the other. The value 3 is exact in all
// three types, so rounding cannot make the results differ.
TEST_P(ComparisonTest, OperandsOfOtherKindsAreConvertedToFloat) {
  BlockHarness fromInts = GetParam().make();
  fromInts.set({{"op1", Variant(3)}, {"op2", Variant(3.0)}}).step();
  BlockHarness fromFloats = GetParam().make();
  fromFloats.set({{"op1", Variant(3.0f)}, {"op2", Variant(3.0f)}}).step();
  EXPECT_EQ(fromInts.output<bool>(GetParam().output), fromFloats.output<bool>(GetParam().output));
}

// The block type is fixed at compile time inside the lambda, which lets different classes share
// one parameter type.
template <class Block> ComparisonCase comparison(const char* output) {
  return ComparisonCase{output, [] { return BlockHarness::of<Block>(); }};
}

INSTANTIATE_TEST_SUITE_P(Blocks, ComparisonTest,
                         ::testing::Values(comparison<Equality>("eq"), comparison<Inequality>("ineq"),
                                           comparison<Greater>("gr"), comparison<GreaterOrEqual>("greq"),
                                           comparison<Less>("ls"), comparison<LessOrEqual>("lseq")),
                         [](const ::testing::TestParamInfo<ComparisonCase>& info) {
                           return std::string(info.param.output);
                         });

// Steps one harness three times, replacing both operands before each step.
TEST(EqualityTest, TheToleranceIsAbsoluteAndExclusive) {
  EXPECT_EQ(equalityTolerance, 2.384185791015625e-07f);
  BlockHarness block = BlockHarness::of<Equality>();
  // The difference equals the tolerance exactly, so the strict less-than yields false.
  block.set({{"op1", Variant(0.0f)}, {"op2", Variant(equalityTolerance)}}).step();
  EXPECT_FALSE(block.output<bool>("eq"));
  // Near one million, neighbouring floats are 0.0625 apart, far above the tolerance, so only
  // identical values compare equal there.
  block.set({{"op1", Variant(1000000.0f)}, {"op2", Variant(1000000.0625f)}}).step();
  EXPECT_FALSE(block.output<bool>("eq"));
  // The second literal rounds to 1 + 2^-23, the next float after 1, so the difference is half the
  // tolerance.
  block.set({{"op1", Variant(1.0f)}, {"op2", Variant(1.0000001f)}}).step();
  EXPECT_TRUE(block.output<bool>("eq"));
}

} // namespace
