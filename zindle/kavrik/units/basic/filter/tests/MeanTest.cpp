/*
 * Checks the mean filter's output against a reference table and its handling of the window "n" by
 * hand-computed cases. Each test builds the block through meanFilter, sets inputs, steps it and
 * compares "y". As the buffer lives as long as the block, a test that needs empty slots builds a
 * new one.
 */
#include "Mean.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "FloatMatch.h"
#include "TableCheck.h"
#include "plugin/simulation/PluginException.h"

namespace {

using blocktest::BlockHarness;
using blocktest::ReferenceTable;
using blocktest::sameValue;
using kavrik::units::basic::filter::Mean;
using tyk::core::variant::Variant;

/// A mean filter built while its input "n" holds `n` (nothing at all for an empty value).
BlockHarness meanFilter(const Variant& n) {
  return BlockHarness([n](plugin::simulation::UnitDelegate& delegate) {
    auto* host = static_cast<blocktest::NamedValueCallback*>(delegate.getSimCallback());
    // The input has to be in place before the block is created, because the constructor reads "n"
    // to size its buffer. An empty value is left out, so the block finds no such input at all.
    if (!n.isEmpty()) {
      host->inputs["n"] = n;
    }
    return new Mean(delegate);
  });
}

TEST(MeanTest, RunningSingleSumOverTheLastNSteps) {
  const ReferenceTable table = ReferenceTable::reference("mean.txt");
  // Only a placeholder: run starts at -1, so a first row with any other run number replaces it.
  BlockHarness block = meanFilter(Variant());
  int run = -1;
  for (std::size_t row = 0; row < table.rows(); ++row) {
    // Rows of one run share a buffer, so their order in the table matters. The window at creation,
    // "n0", is separate from the "n" set for each step.
    if (table.toInt(row, "run") != run) {
      run = table.toInt(row, "run");
      block = meanFilter(Variant(table.toInt(row, "n0")));
      block.start();
    }
    block.set({{"x", Variant(table.toFloat(row, "x"))}, {"n", Variant(table.toInt(row, "n"))}});
    block.step();
    EXPECT_TRUE(blocktest::matchesTable(table, row, {"y", blocktest::Kind::Float}, block.output("y")));
  }
}

TEST(MeanTest, ReadsNAtConstructionThenXAndNAtEveryStep) {
  BlockHarness block = meanFilter(Variant(3));
  block.set("x", Variant(3.0f)).step();
  // One sample and two slots still at 0.0: (3 + 0 + 0) / 3 = 1.
  EXPECT_TRUE(sameValue(1.0f, block.output<float>("y")));
  std::vector<std::string> read;
  for (const plugin_test::Call& call : block.host().callsOf("readInput")) {
    read.push_back(call.arguments.front());
  }
  // Only the step's own reads are expected here, not the constructor's earlier read of "n".
  EXPECT_EQ(read, (std::vector<std::string>{"x", "n"}));
}

TEST(MeanTest, StartAndStopKeepTheBuffer) {
  BlockHarness block = meanFilter(Variant(2));
  block.set({{"x", Variant(4.0f)}, {"n", Variant(2)}});
  block.start();
  block.step();
  block.stop();
  block.start();
  block.step();
  // The first step gives (4 + 0) / 2 = 2, the second (4 + 4) / 2 = 4. Had stop or start cleared
  // the buffer, the second would give 2 again.
  EXPECT_TRUE(sameValue(4.0f, block.output<float>("y")));
}

// A window above the limit is refused, at creation and when "n" grows at a step, instead of
// allocated; the limit itself is taken.
TEST(MeanTest, AWindowAboveTheLimitIsRefused) {
  EXPECT_EQ(1 << 20, Mean::MaxWindow);
  for (int n : {Mean::MaxWindow + 1, 2000000000}) {
    try {
      BlockHarness block = meanFilter(Variant(n));
      block.start();
      ADD_FAILURE() << n << " was taken";
    } catch (const plugin::simulation::PluginException& e) {
      EXPECT_EQ("The mean filter's window \"n\" of " + std::to_string(n) + " is above the limit of 1048576.",
                std::string(e.what()));
    }
  }
  BlockHarness block = meanFilter(Variant(2));
  block.set({{"x", Variant(4.0f)}, {"n", Variant(Mean::MaxWindow)}}).step();
  // The window has grown from 2 to the limit, and every slot but the newest counts as 0.0.
  EXPECT_TRUE(sameValue(4.0f / Mean::MaxWindow, block.output<float>("y")));
  block.set("n", Variant(2000000000));
  EXPECT_THROW(block.step(), plugin::simulation::PluginException);
}

TEST(MeanTest, ACountOfZeroOrLessOrNoneCountsAsOne) {
  for (const Variant& n : {Variant(), Variant(0), Variant(-5), Variant(std::string("many"))}) {
    BlockHarness block = meanFilter(n);
    block.set({{"x", Variant(6.0f)}, {"n", n}}).step();
    EXPECT_TRUE(sameValue(6.0f, block.output<float>("y")));
    block.set("x", Variant(-2.0f)).step();
    // A window of 1 has dropped the 6 by now; a window of 2 would give (6 - 2) / 2 = 2.
    EXPECT_TRUE(sameValue(-2.0f, block.output<float>("y")));
  }
}

} // namespace
