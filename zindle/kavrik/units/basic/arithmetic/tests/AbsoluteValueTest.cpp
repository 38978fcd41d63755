/*
 * Checks the absolute value block against a reference table and with its input left unset.
 */
#include "AbsoluteValue.h"

#include <gtest/gtest.h>

#include "FloatMatch.h"
#include "TableCheck.h"

namespace {

using blocktest::BlockHarness;
using blocktest::Kind;
using blocktest::ReferenceTable;
using kavrik::units::basic::arithmetic::AbsoluteValue;
using tyk::core::variant::Variant;

TEST(AbsoluteValueTest, ClearsTheSign) {
  BlockHarness block = BlockHarness::of<AbsoluteValue>();
  blocktest::expectTable(block, ReferenceTable::reference("absolutevalue.txt"), {{"in", Kind::Float}},
                         {{"abs", Kind::Float}});
}

TEST(AbsoluteValueTest, EmptyInputWritesPositiveZero) {
  BlockHarness block = BlockHarness::of<AbsoluteValue>();
  // Nothing is set on "in" before this step, so the test pins that an empty input reads as 0 and
  // still produces an output.
  block.step();
  EXPECT_TRUE(blocktest::sameValue(0.0f, block.output<float>("abs")));
}

} // namespace
