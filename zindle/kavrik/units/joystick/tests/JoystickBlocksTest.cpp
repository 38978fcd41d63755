// The axis and button blocks on the block test host, reading a device test host's inputs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Axis.h"
#include "BlockHarness.h"
#include "Button.h"
#include "HostStub.h"

namespace kavrik {
namespace units {
namespace joystick {
namespace {

using devicetest::HostStub;
using tyk::core::variant::Variant;

/// A block whose state variable "address" holds `address`, bound to `device` (none when null).
template <class Block>
blocktest::BlockHarness block(int address, plugin::simulation::DeviceCallback* device) {
  return blocktest::BlockHarness([&](plugin::simulation::UnitDelegate& delegate) {
    // The address has to be in place before the block is made, because the DeviceValue constructor
    // reads it to build the input name, so address 3 gives "axis3". The device pointer is less
    // strict, as step() fetches it anew each time.
    auto* host = static_cast<blocktest::NamedValueCallback*>(delegate.getSimCallback());
    host->states["address"] = Variant(address);
    host->deviceCallback = device;
    return new Block(delegate);
  });
}

const std::vector<std::string> value = {"value"};

TEST(JoystickAxisTest, ReadsTheAddressedAxisAndWritesOnlyChanges) {
  HostStub device;
  // Axis i holds i * 10, so a block that read axis4 instead of axis3 would write 40 and fail the
  // first check.
  for (int i = 0; i < 16; ++i) {
    device.set(HostStub::Input, "axis" + std::to_string(i), Variant(i * 10));
  }
  // 0 equals the int() that start() puts into _last, so the first step sees no change.
  device.set(HostStub::Input, "axis3", Variant(0));
  blocktest::BlockHarness axis = block<Axis>(3, &device);
  EXPECT_EQ(axis.unit()->behavior(), plugin::simulation::STEP_EVERY_CYCLE);
  axis.start();
  axis.step();
  EXPECT_TRUE(axis.written().empty()) << "an axis at rest leaves the output unwritten";
  device.set(HostStub::Input, "axis3", Variant(-1000));
  axis.step();
  EXPECT_EQ(axis.written(), value);
  EXPECT_EQ(axis.output<int>("value"), -1000);
  // The device still holds -1000, which step() now finds in _last, so nothing is written.
  axis.step();
  EXPECT_TRUE(axis.written().empty());
  device.set(HostStub::Input, "axis3", Variant(999));
  axis.step();
  EXPECT_EQ(axis.output<int>("value"), 999);

  // A new run starts from 0 again.
  axis.stop();
  // start() sets _last back to 0 while the device still holds 999, so the next step writes the
  // same 999 again.
  axis.start();
  axis.step();
  EXPECT_EQ(axis.written(), value);
}

TEST(JoystickAxisTest, AnAddressNamingNoInputNeverWrites) {
  HostStub device;
  for (int i = 0; i < 16; ++i) {
    device.set(HostStub::Input, "axis" + std::to_string(i), Variant(500));
  }
  // These give the names "axis16", "axis20" and "axis-1", which the stub was never given. The 500
  // on the sixteen real axes would show up if a bad address were clamped or wrapped onto one of
  // them.
  for (int address : {16, 20, -1}) {
    blocktest::BlockHarness axis = block<Axis>(address, &device);
    axis.start();
    for (int i = 0; i < 3; ++i) {
      axis.step();
      EXPECT_TRUE(axis.written().empty()) << address;
    }
  }
}

// _last starts as false, so a button already held counts as a change on the first step, and later
// steps find true in _last.
TEST(JoystickButtonTest, AButtonHeldFromTheStartWritesTrueOnceUntilReleased) {
  HostStub device;
  device.set(HostStub::Input, "button7", Variant(true));
  blocktest::BlockHarness button = block<Button>(7, &device);
  EXPECT_EQ(button.unit()->behavior(), plugin::simulation::STEP_EVERY_CYCLE);
  button.start();
  button.step();
  EXPECT_EQ(button.written(), value);
  EXPECT_TRUE(button.output<bool>("value"));
  for (int i = 0; i < 3; ++i) {
    button.step();
    EXPECT_TRUE(button.written().empty());
  }
  device.set(HostStub::Input, "button7", Variant(false));
  button.step();
  EXPECT_EQ(button.written(), value);
  EXPECT_FALSE(button.output<bool>("value"));
}

TEST(JoystickButtonTest, ReadsOnlyItsOwnButton) {
  HostStub device;
  device.set(HostStub::Input, "button1", Variant(true));
  device.set(HostStub::Input, "button11", Variant(true));
  // Address 0 gives "button0", which is not set. Only button1 and button11 are pressed, so any
  // write would mean that another button was read.
  blocktest::BlockHarness button = block<Button>(0, &device);
  button.start();
  button.step();
  EXPECT_TRUE(button.written().empty());
}

TEST(JoystickBlocksTest, WithoutABoundDeviceNeitherBlockWritesAndBothWorkOnceBound) {
  HostStub device;
  device.set(HostStub::Input, "axis2", Variant(40));
  device.set(HostStub::Input, "button2", Variant(true));
  blocktest::BlockHarness axis = block<Axis>(2, nullptr);
  blocktest::BlockHarness button = block<Button>(2, nullptr);
  axis.start();
  button.start();
  axis.step();
  button.step();
  EXPECT_TRUE(axis.written().empty());
  EXPECT_TRUE(button.written().empty());
  // A step without a device returns before it touches _last, so 40 and true still differ from the
  // start values and are written on the first step after binding.
  axis.host().deviceCallback = &device;
  button.host().deviceCallback = &device;
  axis.step();
  button.step();
  EXPECT_EQ(axis.output<int>("value"), 40);
  EXPECT_TRUE(button.output<bool>("value"));
}

TEST(JoystickBlocksTest, TheAddressIsTakenWhenTheBlockIsMade) {
  HostStub device;
  device.set(HostStub::Input, "axis4", Variant(7));
  device.set(HostStub::Input, "axis9", Variant(8));
  blocktest::BlockHarness axis = block<Axis>(4, &device);
  // This comes too late, since _input is a constant built from address 4 in the constructor. The
  // block therefore delivers axis4's 7 and not axis9's 8, even though start() runs afterwards.
  axis.host().states["address"] = Variant(9);
  axis.start();
  axis.step();
  EXPECT_EQ(axis.output<int>("value"), 7);
}

} // namespace
} // namespace joystick
} // namespace units
} // namespace kavrik
