/*
 * Tests the two blocks that take ten vector inputs, Addition and Subtraction, against the same
 * reference table and with hand-made inputs. Values go in through the harness, one step runs, and
 * the outputs are compared bit for bit, so a different order of the float operations can fail the
 * table tests.
 */
#include "Addition.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "Subtraction.h"
#include "VectorTable.h"

namespace {

using blocktest::BlockHarness;
using blocktest::ReferenceTable;
using kavrik::units::basic::vector::Addition;
using kavrik::units::basic::vector::Subtraction;
using vectortest::matchesVector;
using vectortest::sameVector;
using vectortest::tableVector;
using vectortest::Variant;
using vectortest::Vector2f;

// Builds port and column names, so numbered("v", 3) is "v3".
std::string numbered(const char* prefix, int i) { return prefix + std::to_string(i); }

TEST(AdditionTest, AddsTheTenInputsInOrderInSinglePrecision) {
  const ReferenceTable table = ReferenceTable::reference("sums.txt");
  BlockHarness block = BlockHarness::of<Addition>();
  for (std::size_t row = 0; row < table.rows(); ++row) {
    for (int i = 1; i <= 10; ++i) {
      // Columns v1 to v10 feed ports s1 to s10. Every port is overwritten on each row, which lets
      // one block serve the whole table.
      block.set(numbered("s", i), Variant(tableVector(table, row, numbered("v", i))));
    }
    block.step();
    EXPECT_TRUE(matchesVector(table, row, "sum", block.output("sum")));
    EXPECT_EQ(block.written(), std::vector<std::string>{"sum"});
  }
}

TEST(AdditionTest, InputsOfOtherKindsCountAsTheZeroVector) {
  BlockHarness block = BlockHarness::of<Addition>();
  // Only s1 holds a 2-D float vector. The float, the dynamically sized vector and the integer must
  // each add nothing, as must the ports left unset.
  block.set({{"s1", Variant(Vector2f(1.5f, -2.0f))},
             {"s2", Variant(7.0f)},
             {"s3", Variant(tyk::core::Vector<float>(2u))},
             {"s4", Variant(3)}});
  block.step();
  EXPECT_TRUE(sameVector(Vector2f(1.5f, -2.0f), block.output("sum")));
  // Nothing at all on the inputs: the sum of nothing, a new vector value.
  BlockHarness empty = BlockHarness::of<Addition>();
  empty.step();
  EXPECT_TRUE(sameVector(Vector2f(0.0f, 0.0f), empty.output("sum")));
}

TEST(SubtractionTest, SubtractsTheBareNumberedInputsFromTheMinuendInOrder) {
  const ReferenceTable table = ReferenceTable::reference("sums.txt");
  BlockHarness block = BlockHarness::of<Subtraction>();
  for (std::size_t row = 0; row < table.rows(); ++row) {
    // Column v11 is the minuend; v1 to v10 are the same vectors the addition test sums.
    block.set("minuend", Variant(tableVector(table, row, "v11")));
    for (int i = 1; i <= 10; ++i) {
      block.set(std::to_string(i), Variant(tableVector(table, row, numbered("v", i))));
    }
    block.step();
    EXPECT_TRUE(matchesVector(table, row, "difference", block.output("difference")));
  }
}

TEST(SubtractionTest, ReadsTheMinuendThenOneToTen) {
  BlockHarness block = BlockHarness::of<Subtraction>();
  // Subtraction has no port "s1", its subtrahends being named "1" to "10", so the value set there
  // must leave the minuend at (5, 5).
  block.set({{"minuend", Variant(Vector2f(5.0f, 5.0f))}, {"s1", Variant(Vector2f(1.0f, 1.0f))}});
  block.step();
  EXPECT_TRUE(sameVector(Vector2f(5.0f, 5.0f), block.output("difference")));
  std::vector<std::string> read;
  // The host's record of readInput calls gives the port names in the order the step asked for
  // them.
  for (const plugin_test::Call& call : block.host().callsOf("readInput")) {
    read.push_back(call.arguments.front());
  }
  EXPECT_EQ(read, (std::vector<std::string>{"minuend", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

} // namespace
