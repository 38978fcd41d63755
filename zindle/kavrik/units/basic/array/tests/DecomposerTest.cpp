/*
 * Runs the Decomposer block in a harness over a table of start and length pairs, then with arrays
 * that hold no floats. A step must write "subarray" even when nothing is cut out.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "Decomposer.h"
#include "FloatArrays.h"

namespace {

using blocktest::BlockHarness;
using blocktest::elements;
using blocktest::floats;
using kavrik::units::basic::array::Decomposer;
using tyk::core::variant::Variant;

TEST(DecomposerTest, CutsOutAtMostLengthElementsFromA1BasedStart) {
  struct Case {
    int start, length;
    std::vector<float> expected;
  };
  // Start 4 with length 5 leaves only the fourth element, and start 5 is just past the end. Starts
  // below 1 count as 1, so 0 with length 2 gives {10, 20}. The INT_MAX rows would overflow a
  // 32-bit sum of start and length.
  const Case cases[] = {
      {2, 2, {20, 30}},
      {0, 2, {10, 20}},
      {4, 5, {40}},
      {9, 2, {}},
      {1, 0, {}},
      {1, -3, {}},
      {1, 4, {10, 20, 30, 40}},
      {-7, 1, {10}},
      {INT_MIN, 2, {10, 20}},
      {INT_MAX, INT_MAX, {}},
      {3, INT_MAX, {30, 40}},
      {5, 1, {}},
      {2, INT_MIN, {}},
  };
  BlockHarness decomposer = BlockHarness::of<Decomposer>();
  EXPECT_EQ(decomposer.unit()->behavior(), plugin::simulation::STEP_ON_CHANGE);
  decomposer.set("array", floats({10, 20, 30, 40}));
  for (const Case& c : cases) {
    decomposer.set({{"start", Variant(c.start)}, {"length", Variant(c.length)}}).step();
    EXPECT_EQ(decomposer.written(), std::vector<std::string>{"subarray"});
    EXPECT_EQ(elements(decomposer.output("subarray")), c.expected) << c.start << " " << c.length;
  }
}

TEST(DecomposerTest, AnEmptyOrUnconvertibleArrayGivesAnEmptyResult) {
  BlockHarness decomposer = BlockHarness::of<Decomposer>();
  decomposer.set({{"start", Variant(1)}, {"length", Variant(3)}}).step();
  EXPECT_EQ(elements(decomposer.output("subarray")), std::vector<float>{});
  // Start 1 and length 3 stay set, so only the array can cause the empty result.
  decomposer.set("array", Variant(std::string("no array"))).step();
  EXPECT_EQ(elements(decomposer.output("subarray")), std::vector<float>{});
}

} // namespace
