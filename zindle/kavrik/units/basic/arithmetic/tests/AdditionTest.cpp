/*
 * Checks the addition block through a harness that sets inputs, runs steps and records the calls
 * the block makes to its host. The cases cover a reference table, the exact reads and writes,
 * input conversion, unset inputs and the identity of the written value.
 */
#include "Addition.h"

#include <gtest/gtest.h>

#include "FloatMatch.h"
#include "TableCheck.h"
#include "kavrik/units/basic/arithmetic/InputNames.h"

namespace {

using blocktest::BlockHarness;
using blocktest::Kind;
using blocktest::ReferenceTable;
using kavrik::units::basic::arithmetic::Addition;
using kavrik::units::basic::arithmetic::summands;
using tyk::core::variant::Variant;

TEST(AdditionTest, SumsInInputOrderInSinglePrecision) {
  BlockHarness block = BlockHarness::of<Addition>();
  blocktest::expectTable(block, ReferenceTable::reference("addition.txt"),
                         blocktest::ports({std::begin(summands), std::end(summands)}, Kind::Float),
                         {{"sum", Kind::Float}});
}

TEST(AdditionTest, ReadsEachSummandOnceAndWritesOnlyTheSum) {
  BlockHarness block = BlockHarness::of<Addition>();
  block.step();
  // The first argument of each recorded read is the port name, kept in call order.
  const std::vector<std::string> read = [&] {
    std::vector<std::string> names;
    for (const plugin_test::Call& call : block.host().callsOf("readInput")) {
      names.push_back(call.arguments.front());
    }
    return names;
  }();
  // Comparing whole lists catches a port that is skipped, read twice or read out of order.
  EXPECT_EQ(read, std::vector<std::string>(std::begin(summands), std::end(summands)));
  EXPECT_EQ(block.written(), std::vector<std::string>{"sum"});
  EXPECT_TRUE(block.host().callsOf("writeStateVariable").empty());
}

TEST(AdditionTest, InputsOfOtherKindsCountAsTheirConvertedValue) {
  BlockHarness block = BlockHarness::of<Addition>();
  // 2 + 1 (true) + 0.5 gives 3.5; the summands left unset add 0.
  block.set({{"s1", Variant(2)}, {"s2", Variant(true)}, {"s3", Variant(0.5)}}).step();
  EXPECT_TRUE(blocktest::sameValue(3.5f, block.output<float>("sum")));
}

TEST(AdditionTest, EmptyInputsWritePositiveZero) {
  BlockHarness block = BlockHarness::of<Addition>();
  block.step();
  EXPECT_TRUE(blocktest::sameValue(0.0f, block.output<float>("sum")));
}

TEST(AdditionTest, EveryStepWritesANewValue) {
  BlockHarness block = BlockHarness::of<Addition>();
  block.step();
  // Held across the second step so that its id can be compared with the new output's.
  const Variant first = block.output("sum");
  block.step();
  // Both steps sum to 0, so only the ids can tell the two written values apart.
  EXPECT_NE(first.id(), block.output("sum").id());
}

} // namespace
