/*
 * Checks the subtraction block against a reference table and pins the names of its ports.
 */
#include "Subtraction.h"

#include <gtest/gtest.h>

#include "FloatMatch.h"
#include "TableCheck.h"
#include "kavrik/units/basic/arithmetic/InputNames.h"

namespace {

using blocktest::BlockHarness;
using blocktest::Kind;
using blocktest::ReferenceTable;
using kavrik::units::basic::arithmetic::numbered;
using kavrik::units::basic::arithmetic::Subtraction;
using tyk::core::variant::Variant;

TEST(SubtractionTest, SubtractsInInputOrderInSinglePrecision) {
  // The minuend is added by hand because the shared name list holds only the subtrahends.
  std::vector<blocktest::Port> inputs = {{"minuend", Kind::Float}};
  for (const char* subtrahend : numbered) {
    inputs.push_back({subtrahend, Kind::Float});
  }
  BlockHarness block = BlockHarness::of<Subtraction>();
  blocktest::expectTable(block, ReferenceTable::reference("subtraction.txt"), inputs,
                         {{"difference", Kind::Float}});
}

TEST(SubtractionTest, TheSubtrahendsAreBareNumbers) {
  BlockHarness block = BlockHarness::of<Subtraction>();
  // 10 - 1 - 2 gives 7. The value 100 sits on "s1", a name this block does not use; if it were
  // subtracted, the result would be -93.
  block.set(
      {{"minuend", Variant(10.0f)}, {"1", Variant(1.0f)}, {"10", Variant(2.0f)}, {"s1", Variant(100.0f)}});
  block.step();
  EXPECT_TRUE(blocktest::sameValue(7.0f, block.output<float>("difference")));
  EXPECT_EQ(block.written(), std::vector<std::string>{"difference"});
}

} // namespace
