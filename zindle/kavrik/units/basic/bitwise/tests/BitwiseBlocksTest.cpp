/*
 * Checks seven bitwise blocks through one parameterised fixture and a list of edge cases. blocks()
 * supplies a factory, a reference table name and input names for each block, and the tests build
 * new harnesses from that factory. Inputs are set by name before a step, then the result or the
 * recorded calls are inspected. The input names follow the order in which step() reads them, so a
 * change of read order in a block needs a matching change in its row.
 */
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BitwiseAnd.h"
#include "BitwiseExclusiveOr.h"
#include "BitwiseNot.h"
#include "BitwiseOr.h"
#include "BitwiseShiftLeft.h"
#include "BitwiseShiftRight.h"
#include "BitwiseTest.h"
#include "TableCheck.h"

namespace {

using blocktest::BlockHarness;
using blocktest::Kind;
using blocktest::ReferenceTable;
using tyk::core::variant::Variant;
using namespace kavrik::units::basic::bitwise;

/// One bitwise block: how to make it, its reference table and its two inputs in reading order
/// (the second empty for the one-input block).
struct Block {
  const char* table;
  BlockHarness::Create create;
  std::string first;
  std::string second;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show a parameter as
// its table name.
void PrintTo(const Block& block, std::ostream* out) { *out << block.table; }

// Wraps construction in a lambda without captures, so one row can create as many independent units
// as a test needs.
template <class T> BlockHarness::Create make() {
  return [](plugin::simulation::UnitDelegate& delegate) { return new T(delegate); };
}

const std::vector<Block>& blocks() {
  // A function-local static is built on first call, so the list is ready when the suite is
  // instantiated during static initialisation.
  static const std::vector<Block> all = {
      {"and.txt", make<BitwiseAnd>(), "op1", "op2"},
      {"or.txt", make<BitwiseOr>(), "op1", "op2"},
      {"exclusiveor.txt", make<BitwiseExclusiveOr>(), "op1", "op2"},
      {"not.txt", make<BitwiseNot>(), "operand", ""},
      {"shiftleft.txt", make<BitwiseShiftLeft>(), "input", "shift"},
      {"shiftright.txt", make<BitwiseShiftRight>(), "input", "shift"},
      {"test.txt", make<BitwiseTest>(), "bit", "input"},
  };
  return all;
}

class BitwiseBlocksTest : public ::testing::TestWithParam<Block> {};

TEST_P(BitwiseBlocksTest, MatchesTheReferenceTable) {
  BlockHarness block(GetParam().create);
  std::vector<std::string> inputs = {GetParam().first};
  // An empty second name marks the one-input block, which must not be given a port that it lacks.
  if (!GetParam().second.empty()) {
    inputs.push_back(GetParam().second);
  }
  blocktest::expectTable(block, ReferenceTable::reference(GetParam().table),
                         blocktest::ports(inputs, Kind::Int), {{"result", Kind::Int}});
}

TEST_P(BitwiseBlocksTest, StepsOnChangeReadsInOrderAndWritesOnlyTheResult) {
  BlockHarness block(GetParam().create);
  EXPECT_EQ(block.unit()->behavior(), plugin::simulation::STEP_ON_CHANGE);
  // No input has been set, which is enough here because reads and writes are recorded whatever
  // their values.
  block.step();
  std::vector<std::string> read;
  for (const plugin_test::Call& call : block.host().callsOf("readInput")) {
    read.push_back(call.arguments.front());
  }
  std::vector<std::string> expected = {GetParam().first};
  if (!GetParam().second.empty()) {
    expected.push_back(GetParam().second);
  }
  // Whole-vector equality fails on a missing, extra, repeated or swapped read.
  EXPECT_EQ(read, expected);
  EXPECT_EQ(block.written(), std::vector<std::string>{"result"});
}

TEST_P(BitwiseBlocksTest, FloatAndEmptyInputsGoThroughTheIntegerGetter) {
  // 6.0 and 3.0 read as 6 and 3, exactly as the integers do.
  BlockHarness floats(GetParam().create);
  // Two separate harnesses keep the float run and the integer run from sharing any state.
  BlockHarness ints(GetParam().create);
  floats.set(GetParam().first, Variant(6.0f));
  ints.set(GetParam().first, Variant(6));
  if (!GetParam().second.empty()) {
    floats.set(GetParam().second, Variant(3.0));
    ints.set(GetParam().second, Variant(3));
  }
  floats.step();
  ints.step();
  // Starts false so that the later check passes only if output() reports an integer result.
  bool isInt = false;
  EXPECT_EQ(floats.output<int>("result", &isInt), ints.output<int>("result"));
  EXPECT_TRUE(isInt);

  // Unset inputs read as 0.
  BlockHarness empty(GetParam().create);
  BlockHarness zeros(GetParam().create);
  zeros.set(GetParam().first, Variant(0));
  if (!GetParam().second.empty()) {
    zeros.set(GetParam().second, Variant(0));
  }
  empty.step();
  zeros.step();
  EXPECT_EQ(empty.output<int>("result"), zeros.output<int>("result"));
}

INSTANTIATE_TEST_SUITE_P(Blocks, BitwiseBlocksTest, ::testing::ValuesIn(blocks()),
                         [](const ::testing::TestParamInfo<Block>& info) {
                           const std::string table = info.param.table;
                           // Test name suffixes may not contain a dot, so "and.txt" becomes "and".
                           return table.substr(0, table.find('.'));
                         });

TEST(BitwiseEdgeCasesTest, ShiftCountsAndBitNumbersWrapModulo32) {
  struct Case {
    const char* table;
    int first, second, expected;
  };
  // Operands follow each block's reading order, so for the bit test the bit number comes first. A
  // count of -1 has low five bits 31, turning 1 into INT_MIN, while 32 has 0 there and leaves 1
  // alone. Bit number 33 wraps to 1, which is set in 2, but -5 is clamped to bit 0, which is clear
  // in 6.
  const Case cases[] = {
      {"shiftleft.txt", 1, 31, INT_MIN},
      {"shiftleft.txt", 1, 32, 1},
      {"shiftleft.txt", 1, -1, INT_MIN},
      {"shiftleft.txt", INT_MIN, 1, 0},
      {"shiftright.txt", -8, 1, -4},
      {"shiftright.txt", -1, 7, -1},
      {"shiftright.txt", -1, 31, -1},
      {"shiftright.txt", INT_MIN, 31, -1},
      {"shiftright.txt", INT_MAX, 30, 1},
      {"test.txt", 31, -1, 1},
      {"test.txt", -5, 6, 0},
      {"test.txt", 33, 2, 1},
      {"test.txt", INT_MIN, 1, 1},
      {"not.txt", 0, 0, -1},
      {"not.txt", INT_MIN, 0, INT_MAX},
  };
  for (const Case& c : cases) {
    for (const Block& b : blocks()) {
      // Comparing through std::string matches the text and not the pointers. A case's name must
      // equal one in blocks() for it to run.
      if (std::string(b.table) != c.table) {
        continue;
      }
      BlockHarness block(b.create);
      block.set(b.first, Variant(c.first));
      if (!b.second.empty()) {
        block.set(b.second, Variant(c.second));
      }
      block.step();
      EXPECT_EQ(block.output<int>("result"), c.expected) << c.table << " " << c.first << " " << c.second;
    }
  }
}

} // namespace
