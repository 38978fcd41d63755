// The constant, slider and control panel blocks on the block test host.
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "blk_constant_sim/Constant.h"
#include "blk_userinput_controlpanel_sim/ControlPanel.h"
#include "blk_userinput_slider_sim/Slider.h"

namespace {

using kavrik::units::userinput::Constant;
using kavrik::units::userinput::ControlPanel;
using kavrik::units::userinput::Slider;
using tyk::core::variant::Variant;

TEST(ConstantTest, PassesOnTheVeryValueItHolds) {
  blocktest::BlockHarness constant = blocktest::BlockHarness::of<Constant>();
  EXPECT_EQ(constant.unit()->behavior(), plugin::simulation::STEP_ON_CHANGE);
  const Variant values[] = {Variant(3.5f), Variant(-7), Variant(true), Variant(std::string("text"))};
  for (const Variant& value : values) {
    constant.set("value", value);
    constant.step();
    EXPECT_EQ(constant.written(), std::vector<std::string>({"out"}));
    EXPECT_EQ(constant.output("out").id(), value.id()) << "the same value, with its change stamp";
    EXPECT_EQ(constant.output("out").toString(), value.toString());
  }
}

struct SliderCase {
  const char* name;
  Variant value;
  int out;
};

void PrintTo(const SliderCase& c, std::ostream* out) { *out << c.name; }

class SliderTest : public testing::TestWithParam<SliderCase> {};

TEST_P(SliderTest, OutputsTheValueAsANewInt) {
  blocktest::BlockHarness slider = blocktest::BlockHarness::of<Slider>();
  EXPECT_EQ(slider.unit()->behavior(), plugin::simulation::STEP_ON_CHANGE);
  slider.set("value", GetParam().value);
  slider.step();
  bool ok = false;
  EXPECT_EQ(slider.output<int>("out", &ok), GetParam().out);
  EXPECT_TRUE(ok) << "an int";
  if (!GetParam().value.isEmpty()) {
    EXPECT_NE(slider.output("out").id(), GetParam().value.id());
  }
}

const SliderCase sliderCases[] = {
    {"Int", Variant(42), 42},
    {"Negative", Variant(-1000000), -1000000},
    {"Float", Variant(3.7f), Variant(3.7f).toInt()},
    {"Text", Variant(std::string("abc")), 0},
    {"Empty", Variant(), 0},
};

INSTANTIATE_TEST_SUITE_P(Values, SliderTest, testing::ValuesIn(sliderCases),
                         [](const testing::TestParamInfo<SliderCase>& info) { return info.param.name; });

/// A control panel whose state variables hold the given counts and speed.
blocktest::BlockHarness panel(int vx, int vy, int omega, int speed) {
  blocktest::BlockHarness block = blocktest::BlockHarness::of<ControlPanel>();
  block.host().states["vx_raw"] = Variant(vx);
  block.host().states["vy_raw"] = Variant(vy);
  block.host().states["omega_raw"] = Variant(omega);
  block.host().states["speed"] = Variant(speed);
  return block;
}

TEST(ControlPanelTest, AStartZeroesTheCountsAndKeepsTheSpeed) {
  blocktest::BlockHarness block = panel(3, -2, 5, 50);
  EXPECT_EQ(block.unit()->behavior(), plugin::simulation::STEP_ON_CHANGE);
  block.start();
  EXPECT_EQ(block.state<int>("vx_raw"), 0);
  EXPECT_EQ(block.state<int>("vy_raw"), 0);
  EXPECT_EQ(block.state<int>("omega_raw"), 0);
  EXPECT_EQ(block.state<int>("speed"), 50);
  block.step();
  EXPECT_EQ(block.output<int>("vx"), 0);
}

struct ProductCase {
  const char* name;
  int vx, vy, omega, speed;
  int outVx, outVy, outOmega;
};

void PrintTo(const ProductCase& c, std::ostream* out) { *out << c.name; }

class ControlPanelProductTest : public testing::TestWithParam<ProductCase> {};

TEST_P(ControlPanelProductTest, OutputsTheCountsTimesTheSpeed) {
  const ProductCase& c = GetParam();
  blocktest::BlockHarness block = panel(c.vx, c.vy, c.omega, c.speed);
  block.step();
  EXPECT_EQ(block.written(), std::vector<std::string>({"vx", "vy", "omega"}));
  EXPECT_EQ(block.output<int>("vx"), c.outVx);
  EXPECT_EQ(block.output<int>("vy"), c.outVy);
  EXPECT_EQ(block.output<int>("omega"), c.outOmega);
}

const ProductCase productCases[] = {
    {"TwoNorthAtFifty", 2, 0, 0, 50, 100, 0, 0},
    {"NorthEastOnce", 1, -1, 0, 1, 1, -1, 0},
    {"Turning", 0, 0, -3, 100, 0, 0, -300},
    {"HeldAtTheTop", INT_MAX, 1, 0, 100, INT_MAX, 100, 0},
    {"HeldAtTheBottom", INT_MIN, 0, INT_MAX, 2, INT_MIN, 0, INT_MAX},
    {"NegativeSpeed", 5, 0, 0, -100, -500, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Counts, ControlPanelProductTest, testing::ValuesIn(productCases),
                         [](const testing::TestParamInfo<ProductCase>& info) { return info.param.name; });

TEST(ControlPanelTest, MissingStateVariablesCountAsZero) {
  blocktest::BlockHarness block = blocktest::BlockHarness::of<ControlPanel>();
  block.step();
  EXPECT_EQ(block.output<int>("vx"), 0);
  EXPECT_EQ(block.output<int>("omega"), 0);
}

} // namespace
