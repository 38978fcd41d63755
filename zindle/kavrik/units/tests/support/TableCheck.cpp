/*
 * Drives a unit through a reference table and compares its outputs with the expected columns. For
 * each row, expectTable() turns the input fields into variants, steps the harness once and hands
 * the outputs to matchesTable(). That function picks the comparison by the port's kind: the type
 * held is checked first, then the value, bit-exact for floating point and with == for int and
 * bool.
 */
#include "TableCheck.h"

#include "FloatMatch.h"

namespace blocktest {

using tyk::core::variant::Variant;

std::vector<Port> ports(const std::vector<std::string>& names, Kind kind) {
  std::vector<Port> result;
  for (const std::string& name : names) {
    result.push_back(Port{name, kind});
  }
  return result;
}

Variant tableValue(const ReferenceTable& table, std::size_t row, const Port& port) {
  switch (port.kind) {
  case Kind::Float:
    return Variant(table.toFloat(row, port.name));
  case Kind::Double:
    return Variant(table.toDouble(row, port.name));
  case Kind::Int:
    return Variant(table.toInt(row, port.name));
  case Kind::Bool:
    return Variant(table.toBool(row, port.name));
  }
  // Reached only by a value outside the four enumerators, which the switch covers.
  return Variant();
}

namespace {

template <class T>::testing::AssertionResult holds(const Variant& actual, T* value) {
  bool ok = false;
  *value = actual.get<T>(&ok);
  // *value is assigned even when the type is wrong, so callers must look at the result before
  // using it.
  if (!ok) {
    return ::testing::AssertionFailure() << "holds " << actual.type().name() << ", not " << typeid(T).name();
  }
  return ::testing::AssertionSuccess();
}

template <class T>::testing::AssertionResult equal(T expected, T actual) {
  if (expected == actual) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "expected " << expected << ", got " << actual;
}

template <class T, class Compare>
::testing::AssertionResult check(const Variant& actual, T expected, Compare compare) {
  T value{};
  ::testing::AssertionResult kind = holds(actual, &value);
  // A wrong type ends the check before any comparison: an int 2 fails against an expected float
  // 2.0, and the message names the types and not the values.
  return kind ? compare(expected, value) : kind;
}

} // namespace

::testing::AssertionResult matchesTable(const ReferenceTable& table, std::size_t row, const Port& port,
                                        const Variant& actual) {
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  switch (port.kind) {
  case Kind::Float:
    result = check(actual, table.toFloat(row, port.name), sameValue<float>);
    break;
  case Kind::Double:
    result = check(actual, table.toDouble(row, port.name), sameValue<double>);
    break;
  case Kind::Int:
    result = check(actual, table.toInt(row, port.name), equal<int>);
    break;
  case Kind::Bool:
    result = check(actual, table.toBool(row, port.name), equal<bool>);
    break;
  }
  if (!result) {
    // The column name and the file line are added to the failure text, so that one failing row can
    // be found in a long table.
    result << " on \"" << port.name << "\" at " << table.where(row);
  }
  return result;
}

void expectTable(BlockHarness& block, const ReferenceTable& table, const std::vector<Port>& inputs,
                 const std::vector<Port>& outputs) {
  // An empty table would otherwise pass without a single check. The assertion leaves just this
  // function; the calling test goes on.
  ASSERT_GT(table.rows(), 0u);
  // The same block runs through the rows in order, so any state it keeps carries over and the row
  // order matters. Inputs not listed keep the value the caller gave them.
  for (std::size_t row = 0; row < table.rows(); ++row) {
    for (const Port& input : inputs) {
      block.set(input.name, tableValue(table, row, input));
    }
    block.step();
    for (const Port& output : outputs) {
      // A mismatch does not stop the loop, so later outputs and rows are still reported. An output
      // the block did not write in this step is compared with its value from an earlier one.
      EXPECT_TRUE(matchesTable(table, row, output, block.output(output.name)));
    }
  }
}

} // namespace blocktest
