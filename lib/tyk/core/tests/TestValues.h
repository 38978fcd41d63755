#ifndef TYK_CORE_TESTS_TESTVALUES_H
#define TYK_CORE_TESTS_TESTVALUES_H

#include <initializer_list>

#include "tyk/core/Vector.h"

// Small builders shared by the core tests.

inline tyk::core::Vector<int> ints(std::initializer_list<int> values) {
  return tyk::core::Vector<int>(values.begin(), values.end());
}

inline tyk::core::Vector<float> floats(std::initializer_list<float> values) {
  return tyk::core::Vector<float>(values.begin(), values.end());
}

/// Address of a container's first element, to tell shared storage from a copy.
template <class C> const void* storage(const C& c) { return &*c.begin(); }

#endif
