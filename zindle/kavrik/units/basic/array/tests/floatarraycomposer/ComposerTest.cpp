/*
 * Tests the Composer of the floatarraycomposer namespace directly, without a block harness. A
 * callback holds the named values: the test sets inputs on it, calls step() and reads "array"
 * back.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FloatArrays.h"
#include "NamedValueCallback.h"
#include "kavrik/units/basic/array/floatarraycomposer/Composer.h"

using kavrik::units::basic::array::floatarraycomposer::Composer;
using kavrik_test::elements;
using kavrik_test::floats;
using plugin::simulation::UnitDelegate;
using tyk::core::variant::Variant;

TEST(Composer, ConcatenatesTheInputsInOrderAndSkipsEmptyOnes) {
  // Declared before the delegate and the unit built on it, so it is destroyed after them.
  kavrik_test::NamedValueCallback callback;
  UnitDelegate delegate(&callback);
  Composer composer(delegate);
  EXPECT_EQ(plugin::simulation::STEP_ON_CHANGE, composer.behavior());

  composer.step();
  EXPECT_EQ(std::vector<float>{}, elements(callback.output("array")));

  // "i10" is set before "i5" on purpose: the result follows the port order, not the order of
  // setting. The empty variant on "i2" and the empty array on "i5" both add nothing.
  callback.set("i1", floats({1, 2}));
  callback.set("i2", Variant());
  callback.set("i3", floats({3}));
  callback.set("i10", floats({10, 11}));
  callback.set("i5", floats({}));
  composer.step();
  EXPECT_EQ((std::vector<float>{1, 2, 3, 10, 11}), elements(callback.output("array")));
}

TEST(Composer, ConvertsOtherKindsThroughTheRegistry) {
  kavrik_test::NamedValueCallback callback;
  UnitDelegate delegate(&callback);
  Composer composer(delegate);
  callback.set("i1", Variant(std::string("no array")));
  callback.set("i2", floats({4}));
  composer.step();
  EXPECT_EQ((std::vector<float>{4}), elements(callback.output("array")));
}
