/*
 * Checks the scale block's formulas in three ways: results against a reference table, the inputs
 * each formula reads, and a few values worked out by hand. The hand-worked cases run on one block
 * and set only what changes, so inputs from an earlier case stay in force in the next.
 */
#include "Scale.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "FloatMatch.h"
#include "TableCheck.h"

namespace {

using blocktest::BlockHarness;
using blocktest::Kind;
using blocktest::ReferenceTable;
using blocktest::sameValue;
using kavrik::units::basic::filter::Scale;
using tyk::core::variant::Variant;

TEST(ScaleTest, ElevenFormulasInTheirPrecisions) {
  BlockHarness block = BlockHarness::of<Scale>();
  // "func" is the one integer column, as the block reads it with toInt and the other inputs with
  // toFloat.
  blocktest::expectTable(block, ReferenceTable::reference("scale.txt"),
                         {{"x", Kind::Float},
                          {"func", Kind::Int},
                          {"a", Kind::Float},
                          {"b", Kind::Float},
                          {"c", Kind::Float},
                          {"d", Kind::Float}},
                         {{"y", Kind::Float}});
}

TEST(ScaleTest, ReadsOnlyTheParametersOfTheFormulaInOrder) {
  // The position in this list is the value of "func". The last entry, 11, stands for a number
  // without a formula: no parameter may be read.
  const std::vector<std::vector<std::string>> parameters = {{},
                                                            {"a"},
                                                            {"a", "b"},
                                                            {"a", "b", "c"},
                                                            {"a", "b", "c", "d"},
                                                            {"a", "b", "c"},
                                                            {"a", "b"},
                                                            {"a", "b", "c", "d"},
                                                            {"a", "b", "c", "d"},
                                                            {"a", "b", "c", "d"},
                                                            {"a", "b", "c", "d"},
                                                            {}};
  for (int func = 0; func < static_cast<int>(parameters.size()); ++func) {
    // A new block for each formula keeps the reads of the previous one out of the call list.
    BlockHarness block = BlockHarness::of<Scale>();
    block.set({{"x", Variant(1.0f)}, {"func", Variant(func)}}).step();
    std::vector<std::string> expected = {"x", "func"};
    expected.insert(expected.end(), parameters[func].begin(), parameters[func].end());
    std::vector<std::string> read;
    for (const plugin_test::Call& call : block.host().callsOf("readInput")) {
      read.push_back(call.arguments.front());
    }
    EXPECT_EQ(read, expected) << "func " << func;
    // "y" is expected as the single write, for the unknown "func" too.
    EXPECT_EQ(block.written(), std::vector<std::string>{"y"});
  }
}

TEST(ScaleTest, Examples) {
  BlockHarness block = BlockHarness::of<Scale>();
  // 2 * 3 + 1 = 7.
  block.set({{"func", Variant(2)}, {"a", Variant(2.0f)}, {"b", Variant(1.0f)}, {"x", Variant(3.0f)}}).step();
  EXPECT_TRUE(sameValue(7.0f, block.output<float>("y")));
  // x equals a, so the exponent is 0 and the result 1 / (1 + 1) = 0.5.
  block.set({{"func", Variant(6)}, {"a", Variant(0.0f)}, {"b", Variant(1.0f)}, {"x", Variant(0.0f)}}).step();
  EXPECT_TRUE(sameValue(0.5f, block.output<float>("y")));
  // An angle of 90 degrees, whose sine is 1; taken as radians it would give about 0.894.
  block
      .set({{"func", Variant(9)},
            {"a", Variant(1.0f)},
            {"b", Variant(1.0f)},
            {"c", Variant(0.0f)},
            {"d", Variant(0.0f)},
            {"x", Variant(90.0f)}})
      .step();
  EXPECT_TRUE(sameValue(1.0f, block.output<float>("y")));
  // The parameters still hold the values of the sine case, so the 0.0 comes from the unknown
  // "func" and not from zero inputs.
  for (int func : {11, -1}) {
    block.set("func", Variant(func)).step();
    EXPECT_TRUE(sameValue(0.0f, block.output<float>("y")));
  }
  // The constant formula has to ignore even a huge "x".
  block.set({{"func", Variant(1)}, {"a", Variant(-4.5f)}, {"x", Variant(1.0e30f)}}).step();
  EXPECT_TRUE(sameValue(-4.5f, block.output<float>("y")));
}

} // namespace
