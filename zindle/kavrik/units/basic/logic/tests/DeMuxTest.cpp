/*
 * Checks which outputs the demultiplexer writes, in what order and with which variant. The fixture
 * keeps one block through a test, so each step builds on the stamps left by the steps before it.
 * The recorded writes are compared with the full expected list, where an empty list means that
 * nothing was written.
 */
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "DeMux.h"

namespace {

using blocktest::BlockHarness;
using kavrik::units::basic::logic::DeMux;
using tyk::core::variant::Variant;

typedef std::vector<std::pair<std::string, Variant>> Writes;

/// An expected clearing write: the integer 0.
std::pair<std::string, Variant> cleared(const std::string& output) { return {output, Variant()}; }

/// The output writes of the last call, compared by name and change stamp, or, where the expected
/// value is empty, as the integer 0.
void expectWrites(const BlockHarness& demux, const Writes& expected) {
  const std::vector<plugin_test::Call> calls = demux.host().callsOf("writeOutput");
  // Ends this helper on a length mismatch, since the loop indexes both lists by the same position.
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(calls[i].arguments.front(), expected[i].first) << i;
    // An empty variant is the marker made by cleared(), so a forwarded value in these lists must
    // not be empty itself.
    if (expected[i].second.isEmpty()) {
      bool isInt = false;
      EXPECT_EQ(calls[i].value.get<int>(&isInt), 0) << i;
      EXPECT_TRUE(isInt) << i;
    } else {
      EXPECT_TRUE(calls[i].value == expected[i].second) << i;
    }
  }
}

class DeMuxTest : public ::testing::Test {
protected:
  void step(int select) { demux.set("select", Variant(select)).step(); }

  BlockHarness demux = BlockHarness::of<DeMux>();
};

TEST_F(DeMuxTest, ForwardsANewValueOnceAndClearsALeftChannelOnce) {
  EXPECT_EQ(demux.unit()->behavior(), plugin::simulation::STEP_ON_CHANGE);
  const Variant a(1.5f);
  demux.set("in", a);
  step(2);
  expectWrites(demux, {{"f2", a}});
  step(2);
  expectWrites(demux, {}); // the same stamp is not forwarded twice
  step(3);
  // The clear of the old channel is expected before the forward to the new one.
  expectWrites(demux, {cleared("f2"), {"f3", a}});
  step(3);
  expectWrites(demux, {});
  step(2);
  expectWrites(demux, {cleared("f3"), {"f2", a}}); // the stamp of "f2" was forgotten
  const Variant b(std::string("b"));
  demux.set("in", b);
  step(2);
  expectWrites(demux, {{"f2", b}});
}

TEST_F(DeMuxTest, SelectionOutsideTheChannelsClearsTheForwardedOutputOnce) {
  const Variant a(7);
  demux.set("in", a);
  step(5);
  step(-1);
  expectWrites(demux, {cleared("f5")});
  EXPECT_EQ(demux.host().callsOf("readInput").size(), 1u) << "\"in\" is not read";
  step(-1);
  expectWrites(demux, {});
  step(10);
  expectWrites(demux, {});
  step(5);
  expectWrites(demux, {{"f5", a}});
  step(INT_MIN);
  expectWrites(demux, {cleared("f5")});
}

TEST_F(DeMuxTest, ResetOutputsSparesTheGivenChannel) {
  const Variant a(2.0);
  demux.set("in", a);
  step(0);
  auto* block = static_cast<DeMux*>(demux.unit());
  // resetOutputs is called directly and not through a harness step, so the calls recorded by
  // step(0) are dropped by hand.
  demux.host().calls.clear();
  block->resetOutputs(0);
  expectWrites(demux, {});
  block->resetOutputs(-1);
  expectWrites(demux, {cleared("f0")});
}

TEST_F(DeMuxTest, StartKeepsTheRememberedStamps) {
  demux.set("in", Variant(3.0));
  step(1);
  demux.start();
  // The stamp of "in" still equals the one remembered for "f1" before start, so no write follows.
  step(1);
  expectWrites(demux, {});
}

} // namespace
