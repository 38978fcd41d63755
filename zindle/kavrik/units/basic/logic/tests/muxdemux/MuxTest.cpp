/*
 * Steps a Mux through its ten channels and then through selections beyond them, comparing what
 * reaches the output with the inputs held by the callback. A valid selection passes the input
 * variant on as it is, while an invalid one writes the integer 0.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "NamedValueCallback.h"
#include "kavrik/units/basic/logic/muxdemux/Mux.h"

using kavrik::units::basic::logic::muxdemux::Mux;
using plugin::simulation::UnitDelegate;
using tyk::core::variant::Variant;

TEST(Mux, ForwardsTheSelectedInputUnchangedAndZeroOutsideTheChannels) {
  kavrik_test::NamedValueCallback callback;
  UnitDelegate delegate(&callback);
  Mux mux(delegate);
  EXPECT_EQ(plugin::simulation::STEP_ON_CHANGE, mux.behavior());
  for (int channel = 0; channel < 10; ++channel) {
    callback.set("i" + std::to_string(channel), Variant(100.0f + channel));
  }
  for (int channel = 0; channel < 10; ++channel) {
    callback.set("select", Variant(channel));
    mux.step();
    EXPECT_TRUE(callback.output("out") == callback.inputs["i" + std::to_string(channel)]) << channel;
  }
  // 10 and -1 lie just past the ends of 0 to 9. Emptying the writes each time shows that the zero
  // is written on every such step, even when the output is already 0.
  for (int select : {10, -1, INT_MIN, INT_MAX}) {
    callback.writes.clear();
    callback.set("select", Variant(select));
    mux.step();
    ASSERT_EQ(1u, callback.writes.size());
    EXPECT_EQ(typeid(int), callback.output("out").type()) << select;
    EXPECT_EQ(0, callback.output("out").get<int>()) << select;
  }
  callback.set("select", Variant(3.0f)); // read through the integer getter
  mux.step();
  EXPECT_TRUE(callback.output("out") == callback.inputs["i3"]);
}
