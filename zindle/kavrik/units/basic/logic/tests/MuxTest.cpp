/*
 * Checks that the multiplexer passes on the selected input and writes 0 for a "select" outside 0
 * to 9. The ten inputs are set once and stay in place while "select" goes through the channels,
 * values beyond them and a float. An out-of-range "select" must still write "out", not leave the
 * old value there.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "Mux.h"

namespace {

using blocktest::BlockHarness;
using kavrik::units::basic::logic::Mux;
using tyk::core::variant::Variant;

TEST(MuxTest, ForwardsTheSelectedInputUnchangedAndZeroOutsideTheChannels) {
  BlockHarness mux = BlockHarness::of<Mux>();
  EXPECT_EQ(mux.unit()->behavior(), plugin::simulation::STEP_ON_CHANGE);
  std::vector<Variant> inputs;
  for (int channel = 0; channel < 10; ++channel) {
    inputs.push_back(Variant(100.0f + channel));
    mux.set("i" + std::to_string(channel), inputs.back());
  }
  for (int channel = 0; channel < 10; ++channel) {
    mux.set("select", Variant(channel)).step();
    EXPECT_EQ(mux.written(), std::vector<std::string>{"out"});
    EXPECT_TRUE(mux.output("out") == inputs[channel]) << channel;
    // Two reads: "select", then the one input.
    EXPECT_EQ(mux.host().callsOf("readInput").size(), 2u) << "only the selected input is read";
  }
  // 10 and -1 lie just outside the channels; the two limits are the farthest an integer can go.
  for (int select : {10, -1, INT_MIN, INT_MAX}) {
    mux.set("select", Variant(select)).step();
    EXPECT_EQ(mux.written(), std::vector<std::string>{"out"});
    bool isInt = false;
    EXPECT_EQ(mux.output<int>("out", &isInt), 0) << select;
    EXPECT_TRUE(isInt) << select;
  }
  mux.set("select", Variant(3.0f)).step(); // through the integer getter
  EXPECT_TRUE(mux.output("out") == inputs[3]);
}

} // namespace
