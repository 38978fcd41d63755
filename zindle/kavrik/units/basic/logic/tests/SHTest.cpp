/*
 * Follows one sample-and-hold block through a chain of steps: sampling off, on, off with a new
 * "in", and on again. Inputs stay set between steps, so each step changes only what it names, and
 * "out" must keep the last sampled variant in between.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "SH.h"

namespace {

using blocktest::BlockHarness;
using kavrik::units::basic::logic::SH;
using tyk::core::variant::Variant;

TEST(SHTest, PassesTheSameVariantWhileSamplingAndWritesNothingOtherwise) {
  BlockHarness sh = BlockHarness::of<SH>();
  EXPECT_EQ(sh.unit()->behavior(), plugin::simulation::STEP_ON_CHANGE);
  sh.start();

  const Variant text(std::string("text"));
  sh.set("in", text).step(); // "sample" unset reads as false
  EXPECT_TRUE(sh.written().empty());
  sh.set("sample", Variant(false)).step();
  EXPECT_TRUE(sh.written().empty());
  EXPECT_TRUE(sh.host().callsOf("readInput").size() == 1u) << "\"in\" is read only while sampling";

  sh.set("sample", Variant(true)).step();
  EXPECT_EQ(sh.written(), std::vector<std::string>{"out"});
  EXPECT_TRUE(sh.output("out") == text) << "the held value keeps its change stamp";

  sh.set({{"sample", Variant(false)}, {"in", Variant(2.5f)}}).step();
  EXPECT_TRUE(sh.written().empty());
  // 2.5 is waiting at "in", but "out" still has the text from the last sampling step.
  EXPECT_TRUE(sh.output("out") == text);

  const Variant number(3);
  // The integer 1 counts as true for "sample".
  sh.set({{"sample", Variant(1)}, {"in", number}}).step();
  EXPECT_TRUE(sh.output("out") == number);
}

} // namespace
