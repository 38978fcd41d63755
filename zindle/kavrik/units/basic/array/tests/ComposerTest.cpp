/*
 * Runs the Composer block in a harness, setting some of its ten inputs and comparing the single
 * joined array after each step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "Composer.h"
#include "FloatArrays.h"

namespace {

using blocktest::BlockHarness;
using blocktest::elements;
using blocktest::floats;
using kavrik::units::basic::array::Composer;
using tyk::core::variant::Variant;

TEST(ComposerTest, ConcatenatesTheInputsInOrderAndSkipsEmptyOnes) {
  BlockHarness composer = BlockHarness::of<Composer>();
  EXPECT_EQ(composer.unit()->behavior(), plugin::simulation::STEP_ON_CHANGE);
  // Stepping with no input set must still write the output, as an empty array.
  composer.step();
  EXPECT_EQ(composer.written(), std::vector<std::string>{"array"});
  EXPECT_EQ(elements(composer.output("array")), std::vector<float>{});

  composer.set({{"i1", floats({1, 2})}, {"i3", floats({3})}, {"i5", floats({})}, {"i10", floats({10, 11})}});
  composer.step();
  EXPECT_EQ(elements(composer.output("array")), (std::vector<float>{1, 2, 3, 10, 11}));
  // One read for each of the ten ports, although only four were set.
  EXPECT_EQ(composer.host().callsOf("readInput").size(), 10u);
}

TEST(ComposerTest, ConvertsOtherKindsThroughTheRegistry) {
  BlockHarness composer = BlockHarness::of<Composer>();
  // The string adds no elements and does not stop the later inputs from being joined.
  composer.set({{"i1", Variant(std::string("no array"))}, {"i2", floats({4})}}).step();
  EXPECT_EQ(elements(composer.output("array")), (std::vector<float>{4}));
}

} // namespace
