/*
 * Helpers for the array block tests that wrap a list of floats in a variant and unwrap one into a
 * std::vector, which gtest can compare and print.
 */
#ifndef KAVRIK_UNITS_BASIC_ARRAY_TESTS_FLOATARRAYS_H
#define KAVRIK_UNITS_BASIC_ARRAY_TESTS_FLOATARRAYS_H

#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "tyk/core/Vector.h"
#include "tyk/core/variant/Variant.h"

namespace blocktest {

inline tyk::core::variant::Variant floats(std::initializer_list<float> values) {
  return tyk::core::variant::Variant(tyk::core::Vector<float>(values.begin(), values.end()));
}

/// The elements of a variant that must hold exactly a float array.
inline std::vector<float> elements(const tyk::core::variant::Variant& value) {
  bool ok = false;
  const tyk::core::Vector<float> array = value.get<tyk::core::Vector<float>>(&ok);
  // A failed expectation does not end the function, so the caller still gets a vector and its own
  // comparison runs too.
  EXPECT_TRUE(ok) << "not a float array";
  return std::vector<float>(array.begin(), array.end());
}

} // namespace blocktest

#endif
