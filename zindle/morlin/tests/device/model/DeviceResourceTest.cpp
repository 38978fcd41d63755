/*
 * Checks that a resource keeps the values it is built with, and that the pointer comparison and
 * operator< both order resources by class name first and by name second. The table compares each
 * pair in both directions, so two resources count as equal when neither is less than the other.
 */
#include <gtest/gtest.h>

#include "morlin/device/model/DeviceResource.h"

namespace {

using morlin::device::model::DeviceResource;
using morlin::device::model::deviceResourceCompare;
using morlin::device::model::DeviceResourcePtr;

// The defaults let the ordering cases spell out just the class and the name.
DeviceResourcePtr resource(const char* className, const char* name, int address = 0, int quantity = 1) {
  return DeviceResourcePtr(new DeviceResource(className, name, address, quantity));
}

TEST(DeviceResourceTest, KeepsWhatItIsGiven) {
  const DeviceResourcePtr motor = resource("motor", "left", -3, 2);
  EXPECT_EQ("motor", motor->className().toStdString());
  EXPECT_EQ("left", motor->name().toStdString());
  EXPECT_EQ(-3, motor->address());
  EXPECT_EQ(2, motor->quantity());
}

TEST(DeviceResourceTest, OrdersByClassThenName) {
  struct Case {
    const char* aClass;
    const char* aName;
    const char* bClass;
    const char* bName;
    bool aLess;
    bool bLess;
  };
  const Case cases[] = {
      {"motor", "left", "motor", "left", false, false}, // same pair: equal
      {"motor", "left", "motor", "right", true, false}, // same class: by name
      {"led", "z", "motor", "a", true, false},          // class first
      {"ab", "c", "a", "bc", false, true},              // the pair counts, not the glued text
      {"a", "", "", "a", false, true},                  // empty parts
      {"", "", "", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.aClass) + "/" + c.aName + " vs " + c.bClass + "/" + c.bName);
    const DeviceResourcePtr a = resource(c.aClass, c.aName);
    // Address 5 and quantity 9 differ from the defaults a gets, so the equal rows also show that
    // neither value affects the order.
    const DeviceResourcePtr b = resource(c.bClass, c.bName, 5, 9);
    EXPECT_EQ(c.aLess, deviceResourceCompare(a, b));
    EXPECT_EQ(c.bLess, deviceResourceCompare(b, a));
    EXPECT_EQ(c.aLess, *a < *b);
  }
}

} // namespace
