/*
 * Checks the three outcomes of the division block: a quotient, 0 for zero over zero, and an
 * exception for any other dividend over zero. The failure cases also verify that the output is
 * left alone.
 */
#include "Division.h"

#include <limits>
#include <utility>

#include <gtest/gtest.h>

#include "FloatMatch.h"
#include "TableCheck.h"
#include "plugin/simulation/PluginException.h"

namespace {

using blocktest::BlockHarness;
using blocktest::Kind;
using blocktest::ReferenceTable;
using kavrik::units::basic::arithmetic::Division;
using tyk::core::variant::Variant;

TEST(DivisionTest, DividesInSinglePrecisionAndZeroByZeroGivesZero) {
  BlockHarness block = BlockHarness::of<Division>();
  blocktest::expectTable(block, ReferenceTable::reference("division.txt"),
                         {{"dividend", Kind::Float}, {"divisor", Kind::Float}}, {{"quotient", Kind::Float}});
}

TEST(DivisionTest, ANonZeroDividendOverZeroThrowsAndWritesNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each divisor is a zero of either sign. NaN and infinity do not equal 0, and 1.0e-45f rounds to
  // the smallest positive float rather than to 0, so none of these dividends counts as zero.
  const std::pair<float, float> cases[] = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {1.0f, -0.0f},
                                           {nan, 0.0f},  {inf, 0.0f},   {1.0e-45f, -0.0f}};
  for (const auto& operands : cases) {
    // A new block for each pair keeps the checks for missing output independent of earlier cases.
    BlockHarness block = BlockHarness::of<Division>();
    block.set({{"dividend", Variant(operands.first)}, {"divisor", Variant(operands.second)}});
    try {
      block.step();
      // Reached only when the step returns normally, which would otherwise pass unnoticed.
      ADD_FAILURE() << operands.first << " / " << operands.second << " did not throw";
    } catch (const plugin::simulation::PluginException& e) {
      EXPECT_STREQ(e.what(), "Division by zero!");
    }
    EXPECT_TRUE(block.written().empty());
    EXPECT_TRUE(block.output("quotient").isEmpty());
  }
}

TEST(DivisionTest, AfterAFailedStepTheOutputKeepsItsValue) {
  BlockHarness block = BlockHarness::of<Division>();
  // A first successful step, 3 / 2 = 1.5, gives the output a value that the failing step could
  // disturb.
  block.set({{"dividend", Variant(3.0f)}, {"divisor", Variant(2.0f)}}).step();
  const Variant before = block.output("quotient");
  block.set("divisor", Variant(0.0f));
  EXPECT_THROW(block.step(), plugin::simulation::PluginException);
  // Comparing ids rather than numbers would also reveal a rewrite of the same 1.5.
  EXPECT_EQ(block.output("quotient").id(), before.id());
}

TEST(DivisionTest, EmptyInputsAreZeroOverZero) {
  // Both operands read as 0, which selects the zero over zero branch instead of the exception.
  BlockHarness block = BlockHarness::of<Division>();
  block.step();
  EXPECT_TRUE(blocktest::sameValue(0.0f, block.output<float>("quotient")));
}

} // namespace
