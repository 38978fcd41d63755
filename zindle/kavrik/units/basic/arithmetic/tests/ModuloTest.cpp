/*
 * Checks the integer remainder block: the sign of its result, its exception for a zero divisor,
 * and the conversion of other input kinds to integers.
 */
#include "Modulo.h"

#include <gtest/gtest.h>

#include "FloatMatch.h"
#include "TableCheck.h"
#include "plugin/simulation/PluginException.h"

namespace {

using blocktest::BlockHarness;
using blocktest::Kind;
using blocktest::ReferenceTable;
using kavrik::units::basic::arithmetic::Modulo;
using tyk::core::variant::Variant;

TEST(ModuloTest, RemainderHasTheSignOfTheDividend) {
  BlockHarness block = BlockHarness::of<Modulo>();
  blocktest::expectTable(block, ReferenceTable::reference("modulo.txt"),
                         {{"dividend", Kind::Int}, {"divisor", Kind::Int}}, {{"remainder", Kind::Int}});
}

TEST(ModuloTest, AZeroDivisorThrowsAndWritesNothing) {
  // The smallest int is spelled as a subtraction because 2147483648 does not fit in an int. Zero
  // over zero throws here, unlike in the division block.
  for (const int dividend : {5, 0, -2147483647 - 1}) {
    BlockHarness block = BlockHarness::of<Modulo>();
    block.set({{"dividend", Variant(dividend)}, {"divisor", Variant(0)}});
    try {
      block.step();
      ADD_FAILURE() << dividend << " % 0 did not throw";
    } catch (const plugin::simulation::PluginException& e) {
      EXPECT_STREQ(e.what(), "Modulo by zero!");
    }
    EXPECT_TRUE(block.written().empty());
  }
}

TEST(ModuloTest, InputsAreReadAsIntegers) {
  BlockHarness block = BlockHarness::of<Modulo>();
  // -7 / 2 truncates to -3, which leaves -7 - (-6) = -1.
  block.set({{"dividend", Variant(-7.0f)}, {"divisor", Variant(2.0)}}).step();
  // Starts as false, so a true value afterwards must come from the output call.
  bool isInt = false;
  EXPECT_EQ(block.output<int>("remainder", &isInt), -1);
  EXPECT_TRUE(isInt);
}

TEST(ModuloTest, AnEmptyDivisorIsZero) {
  BlockHarness block = BlockHarness::of<Modulo>();
  // The divisor stays unset and reads as 0, so the step must throw.
  block.set("dividend", Variant(1));
  EXPECT_THROW(block.step(), plugin::simulation::PluginException);
}

} // namespace
