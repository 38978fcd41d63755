/*
 * Checks the multiplication block against a reference table and pins that an empty factor zeroes
 * the product.
 */
#include "Multiplication.h"

#include <gtest/gtest.h>

#include "FloatMatch.h"
#include "TableCheck.h"
#include "kavrik/units/basic/arithmetic/InputNames.h"

namespace {

using blocktest::BlockHarness;
using blocktest::Kind;
using blocktest::ReferenceTable;
using kavrik::units::basic::arithmetic::factors;
using kavrik::units::basic::arithmetic::Multiplication;
using tyk::core::variant::Variant;

TEST(MultiplicationTest, MultipliesInInputOrderInSinglePrecision) {
  BlockHarness block = BlockHarness::of<Multiplication>();
  blocktest::expectTable(block, ReferenceTable::reference("multiplication.txt"),
                         blocktest::ports({std::begin(factors), std::end(factors)}, Kind::Float),
                         {{"product", Kind::Float}});
}

TEST(MultiplicationTest, AnEmptyFactorCountsAsZero) {
  BlockHarness block = BlockHarness::of<Multiplication>();
  // Every factor gets a nonzero value first, so a zero product can only come from the one emptied
  // below.
  for (const char* factor : factors) {
    block.set(factor, Variant(2.0f));
  }
  // Skipping the empty factor would give 512, the product of the nine remaining twos; counting it
  // as 0 gives 0.
  block.set("f7", Variant()).step();
  EXPECT_TRUE(blocktest::sameValue(0.0f, block.output<float>("product")));
}

} // namespace
