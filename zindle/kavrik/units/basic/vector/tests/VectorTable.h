/*
 * Gives the vector block tests their link between reference tables and block outputs. tableVector
 * builds a vector from a table row, sameVector compares it with an output, and matchesVector joins
 * the two and adds the place in the table to a failure.
 */
#ifndef KAVRIK_UNITS_BASIC_VECTOR_TESTS_VECTORTABLE_H
#define KAVRIK_UNITS_BASIC_VECTOR_TESTS_VECTORTABLE_H

#include <string>

#include <gtest/gtest.h>

#include "FloatMatch.h"
#include "ReferenceTable.h"
#include "VectorUnit.h"

namespace vectortest {

using kavrik::units::basic::vector::Vector2f;
using tyk::core::variant::Variant;

/// The vector in the table columns "<name>.x" and "<name>.y".
inline Vector2f tableVector(const blocktest::ReferenceTable& table, std::size_t row,
                            const std::string& name) {
  return Vector2f(table.toFloat(row, name + ".x"), table.toFloat(row, name + ".y"));
}

/// Whether `actual` holds exactly a 2-D float vector whose components match `expected` bit for bit.
inline ::testing::AssertionResult sameVector(const Vector2f& expected, const Variant& actual) {
  bool ok = false;
  // The flag tells a real vector from the fallback value; without it, an output of another kind
  // would pass wherever the zero vector is expected.
  const Vector2f value = actual.get<Vector2f>(&ok);
  if (!ok) {
    return ::testing::AssertionFailure() << "holds " << actual.type().name() << ", not a 2-D float vector";
  }
  for (std::size_t i = 0; i < 2; ++i) {
    ::testing::AssertionResult component = blocktest::sameValue(expected[i], value[i]);
    // Stops at the first component that differs and adds its index to the message, 0 for x and 1
    // for y.
    if (!component) {
      return component << " in component " << i;
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult matchesVector(const blocktest::ReferenceTable& table, std::size_t row,
                                                const std::string& name, const Variant& actual) {
  ::testing::AssertionResult result = sameVector(tableVector(table, row, name), actual);
  // Only a failure gets the column and row appended; a success is returned unchanged.
  if (!result) {
    result << " on \"" << name << "\" at " << table.where(row);
  }
  return result;
}

} // namespace vectortest

#endif
