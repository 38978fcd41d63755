/*
 * Runs the Access block in a harness: each test sets inputs by name, steps the unit and checks
 * what it wrote to "value".
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Access.h"
#include "BlockHarness.h"
#include "FloatArrays.h"
#include "FloatMatch.h"

namespace {

using blocktest::BlockHarness;
using blocktest::floats;
using kavrik::units::basic::array::Access;
using tyk::core::variant::Variant;

TEST(AccessTest, PicksThe1BasedElementOrZero) {
  struct Case {
    int index;
    float expected;
  };
  // With three elements, 4 is the first position past the end, and 2 hits the stored -0.0f.
  // INT_MIN and INT_MAX probe the index conversion at its limits.
  const Case cases[] = {{3, 30.0f},  {4, 0.0f},        {1, 10.0f},      {0, 10.0f},
                        {-7, 10.0f}, {INT_MIN, 10.0f}, {INT_MAX, 0.0f}, {2, -0.0f}};
  BlockHarness access = BlockHarness::of<Access>();
  EXPECT_EQ(access.unit()->behavior(), plugin::simulation::STEP_ON_CHANGE);
  access.set("array", floats({10, -0.0f, 30}));
  for (const Case& c : cases) {
    access.set("index", Variant(c.index)).step();
    EXPECT_EQ(access.written(), std::vector<std::string>{"value"});
    bool isFloat = false;
    EXPECT_TRUE(blocktest::sameValue(c.expected, access.output<float>("value", &isFloat))) << c.index;
    EXPECT_TRUE(isFloat);
  }
}

TEST(AccessTest, AnEmptyArrayGivesZero) {
  BlockHarness access = BlockHarness::of<Access>();
  // "array" is never set here, so the block has to treat an unset input as empty.
  access.set("index", Variant(1)).step();
  EXPECT_TRUE(blocktest::sameValue(0.0f, access.output<float>("value")));
}

} // namespace
