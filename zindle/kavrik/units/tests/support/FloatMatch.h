/*
 * Compares two floating-point results by their bytes and describes a mismatch.
 */
#ifndef KAVRIK_UNITS_TESTS_FLOATMATCH_H
#define KAVRIK_UNITS_TESTS_FLOATMATCH_H

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>

#include <gtest/gtest.h>

namespace blocktest {

/// Bit-exact equality of floating-point results: +0 and -0 differ, any NaN matches any NaN.
template <class T>::testing::AssertionResult sameValue(T expected, T actual) {
  // NaNs can differ in their bits, so they are matched before the byte comparison.
  if (std::isnan(expected) && std::isnan(actual)) {
    return ::testing::AssertionSuccess();
  }
  if (std::memcmp(&expected, &actual, sizeof(T)) == 0) {
    return ::testing::AssertionSuccess();
  }
  std::ostringstream text;
  // With 9 significant digits for float and 17 for double, two different finite values print
  // differently.
  text.precision(sizeof(T) == sizeof(float) ? 9 : 17);
  text << "expected " << expected << ", got " << actual;
  return ::testing::AssertionFailure() << text.str();
}

} // namespace blocktest

#endif
