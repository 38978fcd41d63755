/*
 * Tests the blocks that turn vectors into a scalar, Dot and Length, and checks that Cross does
 * nothing when stepped. Dot is compared with a reference table as well as a small example.
 */
#include "Dot.h"

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "Cross.h"
#include "FloatMatch.h"
#include "Length.h"
#include "TableCheck.h"
#include "VectorTable.h"

namespace {

using blocktest::BlockHarness;
using blocktest::ReferenceTable;
using blocktest::sameValue;
using namespace kavrik::units::basic::vector;
using vectortest::tableVector;
using vectortest::Variant;

TEST(DotTest, AccumulatesXThenYProductsInSinglePrecision) {
  const ReferenceTable table = ReferenceTable::reference("dot.txt");
  BlockHarness block = BlockHarness::of<Dot>();
  for (std::size_t row = 0; row < table.rows(); ++row) {
    block.set({{"a", Variant(tableVector(table, row, "a"))}, {"b", Variant(tableVector(table, row, "b"))}});
    block.step();
    EXPECT_TRUE(blocktest::matchesTable(table, row, {"dot", blocktest::Kind::Float}, block.output("dot")));
  }
}

TEST(DotTest, SmallExamples) {
  BlockHarness dot = BlockHarness::of<Dot>();
  // 1 · 3 + 2 · 4 = 11, which float holds exactly.
  dot.set({{"a", Variant(Vector2f(1.0f, 2.0f))}, {"b", Variant(Vector2f(3.0f, 4.0f))}}).step();
  EXPECT_TRUE(sameValue(11.0f, dot.output<float>("dot")));
  BlockHarness norm = BlockHarness::of<Length>();
  // 9 + 16 = 25, whose root is 5; Length writes its result to "b".
  norm.set("a", Variant(Vector2f(3.0f, 4.0f))).step();
  EXPECT_TRUE(sameValue(5.0f, norm.output<float>("b")));
}

TEST(CrossTest, StepsWithoutTouchingTheHost) {
  BlockHarness block = BlockHarness::of<Cross>();
  block.step();
  // An empty call log means that the step neither read an input nor wrote an output.
  EXPECT_TRUE(block.host().calls.empty());
}

} // namespace
