/*
 * Tests the Access of the floatarrayindexaccess namespace through a callback that holds its named
 * values. One unit is stepped through all the cases, so each result must depend only on the
 * current inputs.
 */
#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "FloatArrays.h"
#include "NamedValueCallback.h"
#include "kavrik/units/basic/array/floatarrayindexaccess/Access.h"

using kavrik::units::basic::array::floatarrayindexaccess::Access;
using kavrik_test::floats;
using plugin::simulation::UnitDelegate;
using tyk::core::variant::Variant;

TEST(Access, PicksThe1BasedElementOrZero) {
  struct Case {
    int index;
    float expected;
  };
  // Positions 0, -7 and INT_MIN all select the first element, while 4 and INT_MAX lie past the
  // three elements and give 0.
  const Case cases[] = {{3, 30.0f},  {4, 0.0f},        {1, 10.0f},     {0, 10.0f},
                        {-7, 10.0f}, {INT_MIN, 10.0f}, {INT_MAX, 0.0f}};
  kavrik_test::NamedValueCallback callback;
  UnitDelegate delegate(&callback);
  Access access(delegate);
  EXPECT_EQ(plugin::simulation::STEP_ON_CHANGE, access.behavior());
  callback.set("array", floats({10, 20, 30}));
  for (const Case& c : cases) {
    callback.set("index", Variant(c.index));
    access.step();
    const Variant value = callback.output("value");
    // Checks the stored type itself, so an int or a double with the same value fails.
    EXPECT_EQ(typeid(float), value.type());
    EXPECT_EQ(c.expected, value.get<float>()) << c.index;
  }
  callback.set("array", Variant());
  callback.set("index", Variant(1));
  access.step();
  EXPECT_EQ(0.0f, callback.output("value").get<float>()) << "an empty array gives 0.0";
}
