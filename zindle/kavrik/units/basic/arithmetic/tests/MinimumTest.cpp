/*
 * Checks the minimum block against a reference table and shows that unset inputs are compared as 0
 * instead of being ignored.
 */
#include "Minimum.h"

#include <gtest/gtest.h>

#include "FloatMatch.h"
#include "TableCheck.h"
#include "kavrik/units/basic/arithmetic/InputNames.h"

namespace {

using blocktest::BlockHarness;
using blocktest::Kind;
using blocktest::ReferenceTable;
using kavrik::units::basic::arithmetic::Minimum;
using kavrik::units::basic::arithmetic::numbered;
using tyk::core::variant::Variant;

TEST(MinimumTest, KeepsTheFirstInputUnlessALaterOneIsStrictlyBeyondIt) {
  BlockHarness block = BlockHarness::of<Minimum>();
  blocktest::expectTable(block, ReferenceTable::reference("minimum.txt"),
                         blocktest::ports({std::begin(numbered), std::end(numbered)}, Kind::Float),
                         {{"min", Kind::Float}});
}

TEST(MinimumTest, EmptyInputsTakePartAsZero) {
  BlockHarness block = BlockHarness::of<Minimum>();
  // The candidates are -5, 5 and 0 for the unset inputs, so -5 wins.
  block.set("1", Variant(-5.0f)).set("2", Variant(5.0f)).step();
  EXPECT_TRUE(blocktest::sameValue(-5.0f, block.output<float>("min")));
  // The same block steps again with nothing set: the result must be 0, with no trace of the
  // earlier -5.
  block.clearInputs().step();
  EXPECT_TRUE(blocktest::sameValue(0.0f, block.output<float>("min")));
}

} // namespace
