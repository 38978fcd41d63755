/*
 * Runs the block in a harness: a test sets the inputs, steps, then reads back "y" and the cross
 * kept as block state. The first test takes curves and expected values from reference tables; the
 * later ones fix the order of input and output calls, the result without a usable curve, and the
 * cross's visibility between start and stop.
 */
#include "Transferfunction.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "CurveTable.h"
#include "FloatMatch.h"
#include "TableCheck.h"

namespace {

using blocktest::BlockHarness;
using blocktest::ReferenceTable;
using blocktest::sameValue;
using curvetest::curveOf;
using kavrik::units::basic::filter::Transferfunction;
using tyk::core::PointF;
using tyk::core::variant::Variant;

TEST(TransferfunctionTest, InterpolatesTheCurveInDoubleAndWritesTheCross) {
  const ReferenceTable curves = ReferenceTable::reference("curves.txt");
  const ReferenceTable table = ReferenceTable::reference("transferfunction.txt");
  BlockHarness block = BlockHarness::of<Transferfunction>();
  // One block serves all rows, so anything it kept from an earlier curve or x would show up as a
  // mismatch.
  for (std::size_t row = 0; row < table.rows(); ++row) {
    block.set({{"points", Variant(curveOf(curves, table.text(row, "curve")))},
               {"x", Variant(table.toDouble(row, "x"))}});
    block.step();
    EXPECT_TRUE(blocktest::matchesTable(table, row, {"y", blocktest::Kind::Float}, block.output("y")));
    const PointF cross = block.state<PointF>("crossPoint");
    EXPECT_TRUE(sameValue(table.toDouble(row, "x"), cross.x())) << table.where(row);
    EXPECT_TRUE(sameValue(table.toDouble(row, "v"), cross.y())) << table.where(row);
  }
}

TEST(TransferfunctionTest, ReadsPointsThenXAndWritesTheCrossBeforeY) {
  BlockHarness block = BlockHarness::of<Transferfunction>();
  std::vector<plugin_test::Call> calls;
  block.host().journal = &calls;
  // A quarter of the way along the line from (0, 0) to (10, 100): x 2.5 gives 25.
  block.set({{"points", Variant(curveOf({{0.0, 0.0}, {10.0, 100.0}}))}, {"x", Variant(2.5f)}}).step();
  std::vector<std::string> order;
  for (const plugin_test::Call& call : calls) {
    order.push_back(call.operation + " " + call.arguments.front());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"readInput points", "readInput x",
                                             "writeStateVariable crossPoint", "writeOutput y"}));
  EXPECT_TRUE(sameValue(25.0f, block.output<float>("y")));
}

TEST(TransferfunctionTest, NoCurveGivesZero) {
  BlockHarness block = BlockHarness::of<Transferfunction>();
  // None of the three holds a vector of points: an empty value, a plain float and a vector of four
  // floats. The cross must still follow x, here 3.
  for (const Variant& points : {Variant(), Variant(1.5f), Variant(tyk::core::Vector<float>(4u))}) {
    block.set({{"points", points}, {"x", Variant(3.0)}}).step();
    EXPECT_TRUE(sameValue(0.0f, block.output<float>("y")));
    EXPECT_TRUE(sameValue(3.0, block.state<PointF>("crossPoint").x()));
  }
}

TEST(TransferfunctionTest, StartShowsTheCrossStopHidesIt) {
  BlockHarness block = BlockHarness::of<Transferfunction>();
  block.start();
  EXPECT_EQ(block.host().callsOf("writeStateVariable").size(), 1u);
  EXPECT_EQ(block.state<bool>("showCross"), true);
  block.stop();
  // False is also what an unset bool would give, so the flag is checked as well.
  bool ok = false;
  EXPECT_EQ(block.state<bool>("showCross", &ok), false);
  EXPECT_TRUE(ok);
}

} // namespace
