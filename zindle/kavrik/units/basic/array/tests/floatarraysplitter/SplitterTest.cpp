/*
 * Tests the Splitter of the floatarraysplitter namespace by the writes it makes in each step. The
 * fixture feeds an array through the callback, steps the unit and returns the writes by port name.
 * The unit keeps its last values between steps, so later expectations in a test depend on earlier
 * ones.
 */
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "FloatArrays.h"
#include "NamedValueCallback.h"
#include "kavrik/units/basic/array/floatarraysplitter/Splitter.h"

using kavrik::units::basic::array::floatarraysplitter::Splitter;
using kavrik_test::floats;
using plugin::simulation::UnitDelegate;
using tyk::core::variant::Variant;

namespace {

class SplitterTest : public ::testing::Test {
protected:
  // Begins each test from the started state, in which zeros count as already written.
  SplitterTest() { splitter.start(); }

  /// Steps with the array and returns what was written, by output name.
  std::map<std::string, float> step(const Variant& array) {
    callback.set("array", array);
    // Drops the writes of earlier steps; otherwise an unchanged step would seem to write again.
    callback.writes.clear();
    splitter.step();
    std::map<std::string, float> written;
    for (const auto& write : callback.writes) {
      EXPECT_EQ(typeid(float), write.second.type()) << write.first;
      // Checked before storing, because the map keeps just one value for each name.
      EXPECT_EQ(0u, written.count(write.first)) << write.first << " written twice";
      written[write.first] = write.second.get<float>();
    }
    return written;
  }

  // Members are built in this order: the delegate takes the callback's address, and the splitter
  // takes the delegate.
  kavrik_test::NamedValueCallback callback;
  UnitDelegate delegate{&callback};
  Splitter splitter{delegate};
};

typedef std::map<std::string, float> Writes;

} // namespace

TEST_F(SplitterTest, WritesOnlyChangedPositions) {
  EXPECT_EQ(plugin::simulation::STEP_ON_CHANGE, splitter.behavior());
  // The leading 0 matches the state after start(), so only the 5 is written.
  EXPECT_EQ((Writes{{"o2", 5.0f}}), step(floats({0, 5})));
  EXPECT_EQ(Writes{}, step(floats({0, 5})));
  EXPECT_EQ((Writes{{"o1", 1.0f}, {"o3", 2.0f}}), step(floats({1, 5, 2})));
}

TEST_F(SplitterTest, UsesTheFirstTenElementsAndFillsMissingOnesWithZero) {
  // Elements 11 and 12 have no port and are dropped.
  EXPECT_EQ((Writes{{"o1", 1},
                    {"o2", 2},
                    {"o3", 3},
                    {"o4", 4},
                    {"o5", 5},
                    {"o6", 6},
                    {"o7", 7},
                    {"o8", 8},
                    {"o9", 9},
                    {"o10", 10}}),
            step(floats({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})));
  EXPECT_EQ((Writes{{"o1", 0},
                    {"o2", 0},
                    {"o3", 0},
                    {"o4", 0},
                    {"o5", 0},
                    {"o6", 0},
                    {"o7", 0},
                    {"o8", 0},
                    {"o9", 0},
                    {"o10", 0}}),
            step(floats({})));
  // The empty variant counts as all zeros, the same as the step before.
  EXPECT_EQ(Writes{}, step(Variant()));
}

TEST_F(SplitterTest, ANaNIsWrittenAtEveryStep) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int i = 0; i < 3; ++i) {
    const Writes written = step(floats({0, 0, nan}));
    // Stops the test on a wrong count, since at("o3") throws when the entry is missing.
    ASSERT_EQ(1u, written.size());
    EXPECT_TRUE(std::isnan(written.at("o3")));
  }
}

TEST_F(SplitterTest, StartForgetsTheWrittenValues) {
  step(floats({1, 2}));
  // Clears the remembered 1 and 2, so the same array is written once more.
  splitter.start();
  EXPECT_EQ((Writes{{"o1", 1.0f}, {"o2", 2.0f}}), step(floats({1, 2})));
}
