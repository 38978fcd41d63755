// The constant, slider and control panel blocks on the block test host.
#include <climits>
#include <cstddef>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "NamedValueCallback.h"
#include "blk_constant_sim/Constant.h"
#include "blk_userinput_controlpanel_sim/ControlPanel.h"
#include "blk_userinput_slider_sim/Slider.h"
#include "plugin/simulation/UnitDelegate.h"

namespace {

using kavrik::units::userinput::Constant;
using kavrik::units::userinput::ControlPanel;
using kavrik::units::userinput::Slider;
using tyk::core::variant::Variant;

// Steps the block with a float, an int, a bool and a string in turn. Equal ids, not just equal
// text, show that it hands on the stored variant instead of building a new one.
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

// One input for the slider block and the int expected on "out".
struct SliderCase {
  const char* name;
  Variant value;
  int out;
};

// googletest finds this overload by the argument's type and prints the case's name in place of its
// raw bytes.
void PrintTo(const SliderCase& c, std::ostream* out) { *out << c.name; }

class SliderTest : public testing::TestWithParam<SliderCase> {};

// Slider::step wraps the result of toInt in a new Variant, so the id differs from the input's even
// when the input is already an int such as 42.
TEST_P(SliderTest, OutputsTheValueAsANewInt) {
  blocktest::BlockHarness slider = blocktest::BlockHarness::of<Slider>();
  EXPECT_EQ(slider.unit()->behavior(), plugin::simulation::STEP_ON_CHANGE);
  slider.set("value", GetParam().value);
  slider.step();
  // Two cases expect 0, and 0 alone would not show that an int was written, so the flag is checked
  // as well.
  bool ok = false;
  EXPECT_EQ(slider.output<int>("out", &ok), GetParam().out);
  EXPECT_TRUE(ok) << "an int";
  if (!GetParam().value.isEmpty()) {
    EXPECT_NE(slider.output("out").id(), GetParam().value.id());
  }
}

// "Float" takes its expected value from Variant's own toInt, so it sets no rounding rule and asks
// only that block and Variant agree. Text that is no number and an empty variant both give 0.
const SliderCase sliderCases[] = {
    {"Int", Variant(42), 42},
    {"Negative", Variant(-1000000), -1000000},
    {"Float", Variant(3.7f), Variant(3.7f).toInt()},
    {"Text", Variant(std::string("abc")), 0},
    {"Empty", Variant(), 0},
};

// googletest accepts only letters, digits and underscores in these names and wants them unique, so
// the case names carry no blanks.
INSTANTIATE_TEST_SUITE_P(Values, SliderTest, testing::ValuesIn(sliderCases),
                         [](const testing::TestParamInfo<SliderCase>& info) { return info.param.name; });

/// A control panel whose state variables hold the given counts and speed.
blocktest::BlockHarness panel(int vx, int vy, int omega, int speed) {
  // The helper runs no start, because ControlPanel::start would zero the three counts it has just
  // set.
  blocktest::BlockHarness block = blocktest::BlockHarness::of<ControlPanel>();
  block.host().states["vx_raw"] = Variant(vx);
  block.host().states["vy_raw"] = Variant(vy);
  block.host().states["omega_raw"] = Variant(omega);
  block.host().states["speed"] = Variant(speed);
  return block;
}

// From the counts 3, -2 and 5 at speed 50, the start leaves 0, 0, 0 and 50. The step after it
// gives 0 × 50 = 0, so counts left from before the start do not move the robot.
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

// Three counts and a speed, with the three outputs expected from one step.
struct ProductCase {
  const char* name;
  int vx, vy, omega, speed;
  int outVx, outVy, outOmega;
};

void PrintTo(const ProductCase& c, std::ostream* out) { *out << c.name; }

class ControlPanelProductTest : public testing::TestWithParam<ProductCase> {};

// The written names are compared as a vector, so swapping two writes in ControlPanel::step fails
// here.
TEST_P(ControlPanelProductTest, OutputsTheCountsTimesTheSpeed) {
  const ProductCase& c = GetParam();
  blocktest::BlockHarness block = panel(c.vx, c.vy, c.omega, c.speed);
  block.step();
  EXPECT_EQ(block.written(), std::vector<std::string>({"vx", "vy", "omega"}));
  EXPECT_EQ(block.output<int>("vx"), c.outVx);
  EXPECT_EQ(block.output<int>("vy"), c.outVy);
  EXPECT_EQ(block.output<int>("omega"), c.outOmega);
}

// "HeldAtTheTop" limits vx while vy still gives 1 × 100 = 100, so one held output leaves the
// others alone. "HeldAtTheBottom" meets both limits in one step: INT_MIN × 2 stays INT_MIN and
// INT_MAX × 2 stays INT_MAX. "NegativeSpeed" passes -100, because the block itself puts no limit
// on the speed.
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

// Neither states nor a start come before this step; an absent count or speed must read as 0 and
// the outputs must still be written.
TEST(ControlPanelTest, MissingStateVariablesCountAsZero) {
  blocktest::BlockHarness block = blocktest::BlockHarness::of<ControlPanel>();
  block.step();
  EXPECT_EQ(block.output<int>("vx"), 0);
  EXPECT_EQ(block.output<int>("omega"), 0);
}

/// A block test host that also binds: each variable it is asked to bind gets a number, and reads
/// and writes by number reach the same values as those by name. They are recorded as
/// "readBound" and "writeBound" with the variable's name.
class BindingHost : public blocktest::NamedValueCallback {
public:
  // The handle is the new entry's index in bound: the first variable gets 0, the seventh 6.
  // Removing or reordering entries would make handles already given out point at other variables.
  // A name bound twice gets two entries.
  plugin::simulation::VariableHandle bindVariable(plugin::simulation::VariableKind kind,
                                                  const char* name) override {
    record("bindVariable", {name}, Variant());
    bound.emplace_back(kind, name);
    return static_cast<plugin::simulation::VariableHandle>(bound.size() - 1);
  }
  // A handle that was not given out clears known and is not recorded. A bound variable without a
  // value reads as an empty variant with known still true.
  Variant readBound(plugin::simulation::VariableHandle handle, bool& known) const override {
    known = handle >= 0 && static_cast<std::size_t>(handle) < bound.size();
    if (!known) {
      return Variant();
    }
    const std::string& name = bound[static_cast<std::size_t>(handle)].second;
    record("readBound", {name}, Variant());
    // The kind stored beside the name picks the map, so an input and an output of the same name
    // stay apart.
    const std::map<std::string, Variant>& values = valuesOf(bound[static_cast<std::size_t>(handle)].first);
    const auto found = values.find(name);
    return found == values.end() ? Variant() : found->second;
  }
  // Returns false and records nothing for an unknown handle; otherwise it creates the value or
  // overwrites it.
  bool writeBound(plugin::simulation::VariableHandle handle, const Variant& value) override {
    if (handle < 0 || static_cast<std::size_t>(handle) >= bound.size()) {
      return false;
    }
    const std::string& name = bound[static_cast<std::size_t>(handle)].second;
    record("writeBound", {name}, value);
    valuesOf(bound[static_cast<std::size_t>(handle)].first)[name] = value;
    return true;
  }

  std::vector<std::pair<plugin::simulation::VariableKind, std::string>> bound;

private:
  // A kind that is neither input nor output falls to the states. This const form serves readBound,
  // while the other one lets writeBound insert a name that is not in the map yet.
  const std::map<std::string, Variant>& valuesOf(plugin::simulation::VariableKind kind) const {
    return kind == plugin::simulation::INPUT_VARIABLE    ? inputs
           : kind == plugin::simulation::OUTPUT_VARIABLE ? outputs
                                                         : states;
  }
  std::map<std::string, Variant>& valuesOf(plugin::simulation::VariableKind kind) {
    return kind == plugin::simulation::INPUT_VARIABLE    ? inputs
           : kind == plugin::simulation::OUTPUT_VARIABLE ? outputs
                                                         : states;
  }
};

// The panel fires only when the dialog changes its state, so the every-block diagram never sees
// it fire: here a host that binds shows that, once bound, a step reaches its seven variables by
// number and looks none up by name.
TEST(ControlPanelTest, OnceBoundAStepLooksNothingUpByName) {
  BindingHost host;
  host.states = {
      {"vx_raw", Variant(2)}, {"vy_raw", Variant(-1)}, {"omega_raw", Variant(3)}, {"speed", Variant(10)}};
  plugin::simulation::UnitDelegate delegate(&host);
  ControlPanel* unit = new ControlPanel(delegate);
  unit->step();
  // By the end of the first step the seven variables are bound; a set is compared, so the order of
  // binding is left open.
  EXPECT_EQ(host.namesOf("bindVariable"),
            std::set<std::string>({"speed", "vx_raw", "vy_raw", "omega_raw", "vx", "vy", "omega"}));
  // Leaves just the second step's calls to judge. The handles stay valid, since bound is not
  // cleared.
  host.calls.clear();
  // Doubling the speed shows that a bound read sees the current value: 2 × 20 = 40, -1 × 20 = -20
  // and 3 × 20 = 60, where a speed kept from the first step would give half of that.
  host.states["speed"] = Variant(20);
  unit->step();
  std::vector<std::string> operations;
  for (const plugin_test::Call& call : host.calls) {
    operations.push_back(call.operation + (call.arguments.empty() ? "" : " " + call.arguments.front()));
  }
  // The speed is read once ahead of the axes, then each axis is read and written before the next.
  // Binding again would add a "bindVariable" entry and fail the comparison.
  EXPECT_EQ(operations, std::vector<std::string>({"readBound speed", "readBound vx_raw", "writeBound vx",
                                                  "readBound vy_raw", "writeBound vy", "readBound omega_raw",
                                                  "writeBound omega"}));
  EXPECT_EQ(host.outputs["vx"].toInt(), 40);
  EXPECT_EQ(host.outputs["vy"].toInt(), -20);
  EXPECT_EQ(host.outputs["omega"].toInt(), 60);
  unit->remove();
}

} // namespace
