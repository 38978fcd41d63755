/*
 * Function object that compares two strings for exact, case-sensitive equality.
 */
#ifndef TESSIL_EQSTR_H
#define TESSIL_EQSTR_H

#include <string>

namespace util {

struct eqstr {
  bool operator()(const std::string& a, const std::string& b) const { return a == b; }
};

} // namespace util

#endif
