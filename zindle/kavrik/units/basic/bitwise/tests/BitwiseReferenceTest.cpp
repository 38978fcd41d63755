/*
 * Drives the bitwise units directly through a callback that holds named values, without the block
 * harness. blocks() maps short operation names to factories and input names, and run() turns one
 * row of operands into one result. The table test feeds run() from a fixture file, and the edge
 * cases feed it from a list in the code. The last two tests create units themselves to look at
 * step behaviour and at input conversion.
 */
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "NamedValueCallback.h"
#include "kavrik/units/basic/bitwise/bitwiseand/BitwiseAnd.h"
#include "kavrik/units/basic/bitwise/bitwiseexclusiveor/BitwiseExclusiveOr.h"
#include "kavrik/units/basic/bitwise/bitwisenot/BitwiseNot.h"
#include "kavrik/units/basic/bitwise/bitwiseor/BitwiseOr.h"
#include "kavrik/units/basic/bitwise/bitwiseshift/BitwiseShiftLeft.h"
#include "kavrik/units/basic/bitwise/bitwiseshift/BitwiseShiftRight.h"
#include "kavrik/units/basic/bitwise/bitwisetest/BitwiseTest.h"

using namespace kavrik::units::basic::bitwise;
using plugin::simulation::Unit;
using plugin::simulation::UnitDelegate;
using tyk::core::variant::Variant;

namespace {

/// One block of the reference table: how to make it and the names of its two inputs.
struct Block {
  std::function<Unit*(UnitDelegate&)> create;
  const char* first;
  // Null for the one-input block, which run() tests before setting a value.
  const char* second;
};

template <class T> std::function<Unit*(UnitDelegate&)> maker() {
  return [](UnitDelegate& delegate) { return new T(delegate); };
}

// The keys are the operation names used in the fixture file, so both must be changed together.
const std::map<std::string, Block>& blocks() {
  static const std::map<std::string, Block> table = {
      {"and", {maker<bitwiseand::BitwiseAnd>(), "op1", "op2"}},
      {"or", {maker<bitwiseor::BitwiseOr>(), "op1", "op2"}},
      {"xor", {maker<bitwiseexclusiveor::BitwiseExclusiveOr>(), "op1", "op2"}},
      {"not", {maker<bitwisenot::BitwiseNot>(), "operand", nullptr}},
      {"shl", {maker<bitwiseshift::BitwiseShiftLeft>(), "input", "shift"}},
      {"shr", {maker<bitwiseshift::BitwiseShiftRight>(), "input", "shift"}},
      {"test", {maker<bitwisetest::BitwiseTest>(), "input", "bit"}},
  };
  return table;
}

// Evaluates one block once with its own callback, delegate and unit, so no value survives from an
// earlier row. The unit is declared last and is therefore destroyed before the delegate and
// callback it was built on. For a one-input block b is ignored.
std::int32_t run(const Block& block, std::int32_t a, std::int32_t b) {
  kavrik_test::NamedValueCallback callback;
  UnitDelegate delegate(&callback);
  std::unique_ptr<Unit> unit(block.create(delegate));
  callback.set(block.first, Variant(a));
  if (block.second) {
    callback.set(block.second, Variant(b));
  }
  unit->step();
  EXPECT_EQ(1u, callback.writes.size());
  const Variant result = callback.output("result");
  // The exact stored type is checked first, because a number of another type could hold the same
  // value.
  EXPECT_EQ(typeid(std::int32_t), result.type()) << "every bitwise result is a 32-bit integer";
  return result.get<std::int32_t>();
}

} // namespace

TEST(BitwiseReference, EveryBlockMatchesTheReferenceTable) {
  std::ifstream in(KAVRIK_BITWISE_FIXTURES "/bitwise_table.txt");
  ASSERT_TRUE(in) << "reference table missing";
  std::string line;
  int rows = 0;
  while (std::getline(in, line)) {
    // Blank lines and lines starting with '#' carry no row and are not counted.
    if (line.empty() || line[0] == '#') {
      continue;
    }
    std::istringstream fields(line);
    std::string name;
    // Fields are parsed as 64-bit, then the operands are narrowed to 32 bits. The expected value
    // is not narrowed, so it must be written as a signed 32-bit number.
    std::int64_t a = 0, b = 0, expected = 0;
    // Four fields are required in every row, so a one-input operation still needs a placeholder
    // for b.
    ASSERT_TRUE(fields >> name >> a >> b >> expected) << line;
    // Stops at an unknown operation name with the line shown, before at() would throw.
    ASSERT_EQ(1u, blocks().count(name)) << line;
    EXPECT_EQ(expected, run(blocks().at(name), static_cast<std::int32_t>(a), static_cast<std::int32_t>(b)))
        << line;
    ++rows;
  }
  // Keeps an empty or cut-off fixture from passing merely because no row failed.
  EXPECT_GT(rows, 1000);
}

TEST(BitwiseReference, EdgeCases) {
  struct Case {
    const char* block;
    std::int32_t a, b, expected;
  };
  // Here the bit test takes its input first and the bit number second. Thus 6 with bit -5 reads
  // bit 0 and gives 0, and 2 with bit 33 reads bit 1 and gives 1.
  const Case cases[] = {
      {"shl", 1, 31, INT32_MIN}, {"shl", 1, 32, 1},          {"shl", 1, -1, INT32_MIN}, {"shr", -8, 1, -4},
      {"shr", -1, 7, -1},        {"shr", -1, 31, -1},        {"test", -1, 31, 1},       {"test", 6, -5, 0},
      {"test", 2, 33, 1},        {"not", 0, 0, -1},          {"and", 12, 10, 8},        {"or", 12, 10, 14},
      {"xor", 12, 10, 6},        {"shr", INT32_MIN, 31, -1}, {"shl", INT32_MIN, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, run(blocks().at(c.block), c.a, c.b)) << c.block << " " << c.a << " " << c.b;
  }
}

// Compares only the behaviour the unit reports; no step is run.
TEST(BitwiseReference, EveryBlockStepsOnlyWhenAnInputChanged) {
  for (const auto& entry : blocks()) {
    kavrik_test::NamedValueCallback callback;
    UnitDelegate delegate(&callback);
    std::unique_ptr<Unit> unit(entry.second.create(delegate));
    EXPECT_EQ(plugin::simulation::STEP_ON_CHANGE, unit->behavior()) << entry.first;
  }
}

TEST(BitwiseReference, FloatsAndEmptyInputsGoThroughTheIntegerGetter) {
  // 6.0 and 3.0 read as 6 and 3; an empty input reads as 0.
  EXPECT_EQ(2, [] {
    kavrik_test::NamedValueCallback callback;
    UnitDelegate delegate(&callback);
    bitwiseand::BitwiseAnd unit(delegate);
    callback.set("op1", Variant(6.0f));
    callback.set("op2", Variant(3.0));
    // 6 AND 3 is binary 110 AND 011, which gives 2.
    unit.step();
    return callback.output("result").get<std::int32_t>();
  }());
  kavrik_test::NamedValueCallback callback;
  UnitDelegate delegate(&callback);
  bitwisenot::BitwiseNot unit(delegate);
  // The operand was never set, so it reads as 0 and its inverse is -1.
  unit.step();
  EXPECT_EQ(-1, callback.output("result").get<std::int32_t>());
}
