/*
 * Tests which outputs the Splitter block writes, not just their values. The fixture starts the
 * unit once and turns the recorded write calls of a step into a map. Since the unit remembers its
 * last values, the steps within a test build on each other and their order matters.
 */
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "FloatArrays.h"
#include "Splitter.h"

namespace {

using blocktest::BlockHarness;
using blocktest::floats;
using kavrik::units::basic::array::Splitter;
using tyk::core::variant::Variant;

// Output name to written value; a port that was not written has no entry.
typedef std::map<std::string, float> Writes;

class SplitterTest : public ::testing::Test {
protected:
  // The unit needs start() before its first step, because that creates the ten remembered zeros it
  // compares against.
  SplitterTest() { splitter.start(); }

  /// Steps with the array and returns what was written, by output name.
  Writes step(const Variant& array) {
    splitter.set("array", array).step();
    Writes written;
    for (const plugin_test::Call& call : splitter.host().callsOf("writeOutput")) {
      const std::string& name = call.arguments.front();
      bool isFloat = false;
      // The map would hide a second write to the same port, so duplicates are caught before the
      // value is stored.
      EXPECT_EQ(written.count(name), 0u) << name << " written twice";
      written[name] = call.value.get<float>(&isFloat);
      EXPECT_TRUE(isFloat) << name;
    }
    return written;
  }

  BlockHarness splitter = BlockHarness::of<Splitter>();
};

TEST_F(SplitterTest, WritesOnlyChangedPositions) {
  EXPECT_EQ(splitter.unit()->behavior(), plugin::simulation::STEP_ON_CHANGE);
  // "o1" is absent because its 0 equals the value remembered since start().
  EXPECT_EQ(step(floats({0, 5})), (Writes{{"o2", 5.0f}}));
  EXPECT_EQ(step(floats({0, 5})), Writes{});
  // "o2" keeps its 5 and is left out, while "o3" goes from the filled-in 0 to 2.
  EXPECT_EQ(step(floats({1, 5, 2})), (Writes{{"o1", 1.0f}, {"o3", 2.0f}}));
}

TEST_F(SplitterTest, UsesTheFirstTenElementsAndFillsMissingOnesWithZero) {
  EXPECT_EQ(step(floats({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})), (Writes{{"o1", 1},
                                                                           {"o2", 2},
                                                                           {"o3", 3},
                                                                           {"o4", 4},
                                                                           {"o5", 5},
                                                                           {"o6", 6},
                                                                           {"o7", 7},
                                                                           {"o8", 8},
                                                                           {"o9", 9},
                                                                           {"o10", 10}}));
  // The empty array is filled up to ten zeros, and each differs from the 1 to 10 written before.
  EXPECT_EQ(step(floats({})), (Writes{{"o1", 0},
                                      {"o2", 0},
                                      {"o3", 0},
                                      {"o4", 0},
                                      {"o5", 0},
                                      {"o6", 0},
                                      {"o7", 0},
                                      {"o8", 0},
                                      {"o9", 0},
                                      {"o10", 0}}));
  // An empty variant also reads as ten zeros, which are already the remembered values, so nothing
  // is written.
  EXPECT_EQ(step(Variant()), Writes{});
}

TEST_F(SplitterTest, ANaNIsWrittenAtEveryStep) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int i = 0; i < 3; ++i) {
    const Writes written = step(floats({0, 0, nan}));
    // Must be an ASSERT: without an "o3" entry, the at() below would throw.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(std::isnan(written.at("o3")));
  }
}

TEST_F(SplitterTest, StartForgetsTheWrittenValues) {
  step(floats({1, 2}));
  // Without this restart the same array would match the remembered values and the next step would
  // write nothing.
  splitter.start();
  EXPECT_EQ(step(floats({1, 2})), (Writes{{"o1", 1.0f}, {"o2", 2.0f}}));
}

} // namespace
