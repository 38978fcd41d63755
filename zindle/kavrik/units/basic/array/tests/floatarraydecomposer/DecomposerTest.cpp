/*
 * Tests the Decomposer of the floatarraydecomposer namespace through a callback that holds its
 * named inputs and outputs. A table of start and length pairs covers the limits of the cut, and a
 * second test covers arrays without usable content.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FloatArrays.h"
#include "NamedValueCallback.h"
#include "kavrik/units/basic/array/floatarraydecomposer/Decomposer.h"

using kavrik::units::basic::array::floatarraydecomposer::Decomposer;
using kavrik_test::elements;
using kavrik_test::floats;
using plugin::simulation::UnitDelegate;
using tyk::core::variant::Variant;

TEST(Decomposer, CutsOutAtMostLengthElementsFromA1BasedStart) {
  struct Case {
    int start, length;
    std::vector<float> expected;
  };
  // Start 2 with length 2 takes the second and third elements. Start 9 lies past the four elements
  // and gives nothing, as does a zero or negative length. Start 3 with length INT_MAX must stop at
  // the array's end, although start plus length exceeds the int range.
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
  };
  kavrik_test::NamedValueCallback callback;
  UnitDelegate delegate(&callback);
  Decomposer decomposer(delegate);
  EXPECT_EQ(plugin::simulation::STEP_ON_CHANGE, decomposer.behavior());
  // Set once, since the cases vary only the start and the length.
  callback.set("array", floats({10, 20, 30, 40}));
  for (const Case& c : cases) {
    callback.set("start", Variant(c.start));
    callback.set("length", Variant(c.length));
    decomposer.step();
    EXPECT_EQ(c.expected, elements(callback.output("subarray"))) << c.start << " " << c.length;
  }
}

TEST(Decomposer, AnEmptyOrUnconvertibleArrayGivesAnEmptyResult) {
  kavrik_test::NamedValueCallback callback;
  UnitDelegate delegate(&callback);
  Decomposer decomposer(delegate);
  callback.set("start", Variant(1));
  callback.set("length", Variant(3));
  decomposer.step();
  EXPECT_EQ(std::vector<float>{}, elements(callback.output("subarray")));
  // Start and length keep their values, so the string alone has to produce the empty result.
  callback.set("array", Variant(std::string("no array")));
  decomposer.step();
  EXPECT_EQ(std::vector<float>{}, elements(callback.output("subarray")));
}
