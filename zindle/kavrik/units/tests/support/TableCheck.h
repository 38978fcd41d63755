#ifndef KAVRIK_UNITS_TESTS_TABLECHECK_H
#define KAVRIK_UNITS_TESTS_TABLECHECK_H

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "ReferenceTable.h"

namespace blocktest {

/// The kind of value a port carries, as a block reads or writes it.
enum class Kind { Float, Double, Int, Bool };

/// A port whose values stand in the table column of the same name.
struct Port {
  std::string name;
  Kind kind;
};

/// Ports of one kind.
std::vector<Port> ports(const std::vector<std::string>& names, Kind kind);

/// The table's value for a port, as a variant of the port's kind.
tyk::core::variant::Variant tableValue(const ReferenceTable& table, std::size_t row, const Port& port);

/// Whether `actual` holds exactly the port's kind and, bit for bit (any NaN matching any NaN),
/// the table's value.
::testing::AssertionResult matchesTable(const ReferenceTable& table, std::size_t row, const Port& port,
                                        const tyk::core::variant::Variant& actual);

/// Steps the block once per row with the inputs set from the table and expects every output to
/// match its column.
void expectTable(BlockHarness& block, const ReferenceTable& table, const std::vector<Port>& inputs,
                 const std::vector<Port>& outputs);

} // namespace blocktest

#endif
