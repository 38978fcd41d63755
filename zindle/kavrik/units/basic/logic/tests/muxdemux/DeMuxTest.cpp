/*
 * Drives a DeMux against a callback that records output writes, and checks which outputs a step
 * touches. The fixture sets the selection, drops the recorded writes, steps once and hands back
 * what that step wrote, so order and absence of writes are both checked. The block remembers what
 * it forwarded to an output, so the steps inside one test build on each other and cannot be
 * reordered.
 */
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "NamedValueCallback.h"
#include "kavrik/units/basic/logic/muxdemux/DeMux.h"

using kavrik::units::basic::logic::muxdemux::DeMux;
using plugin::simulation::UnitDelegate;
using tyk::core::variant::Variant;

namespace {

class DeMuxTest : public ::testing::Test {
protected:
  /// Steps with the given selection and returns the writes of that step as (output, value) pairs.
  std::vector<std::pair<std::string, Variant>> step(int select) {
    callback.set("select", Variant(select));
    callback.writes.clear();
    demux.step();
    return callback.writes;
  }
  static std::pair<std::string, Variant> zero(const std::string& name) { return {name, Variant()}; }
  /// Compares writes by name and by stamp, or, for an expected empty variant, as the integer 0.
  void expectWrites(const std::vector<std::pair<std::string, Variant>>& expected,
                    const std::vector<std::pair<std::string, Variant>>& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(expected[i].first, actual[i].first) << i;
      // An empty variant in the expected list is only a marker, made by zero(); the block has to
      // write an int, so a float 0 fails on its type.
      if (expected[i].second.isEmpty()) {
        EXPECT_EQ(typeid(int), actual[i].second.type()) << i;
        EXPECT_EQ(0, actual[i].second.get<int>()) << i;
      } else {
        EXPECT_TRUE(expected[i].second == actual[i].second) << i;
      }
    }
  }

  // Declaration order matters: the delegate takes the callback and the block takes the delegate,
  // so each must be constructed after the one it uses.
  kavrik_test::NamedValueCallback callback;
  UnitDelegate delegate{&callback};
  DeMux demux{delegate};
};

} // namespace

TEST_F(DeMuxTest, ForwardsANewValueOnceAndClearsALeftChannelOnce) {
  EXPECT_EQ(plugin::simulation::STEP_ON_CHANGE, demux.behavior());
  const Variant a(1.5f);
  callback.set("in", a);
  expectWrites({{"f2", a}}, step(2));
  expectWrites({}, step(2)); // the same stamp is not forwarded twice
  expectWrites({zero("f2"), {"f3", a}}, step(3));
  expectWrites({}, step(3));
  expectWrites({zero("f3"), {"f2", a}}, step(2)); // the stamp of f2 was cleared
  const Variant b(std::string("b"));
  callback.set("in", b);
  expectWrites({{"f2", b}}, step(2));
}

TEST_F(DeMuxTest, SelectionOutsideTheChannelsClearsTheForwardedOutputOnce) {
  const Variant a(7);
  callback.set("in", a);
  step(5);
  expectWrites({zero("f5")}, step(-1));
  expectWrites({}, step(-1));
  expectWrites({}, step(10));
  // The input still has its old stamp; it goes out again because clearing f5 also forgot what was
  // forwarded there.
  expectWrites({{"f5", a}}, step(5));
  expectWrites({zero("f5")}, step(INT_MIN));
  expectWrites({{"f0", a}}, step(0));
  // These calls bypass step(), so the writes are emptied by hand; the two resets together may
  // write f0 only once.
  callback.writes.clear();
  demux.resetOutputs(0);
  demux.resetOutputs(-1);
  expectWrites({zero("f0")}, callback.writes);
}

TEST_F(DeMuxTest, StartKeepsTheRememberedStamps) {
  const Variant a(3.0);
  callback.set("in", a);
  step(1);
  // If start() forgot the stamps, the next step would write f1 a second time.
  demux.start();
  expectWrites({}, step(1));
}
