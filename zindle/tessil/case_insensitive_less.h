/*
 * Supplies an ordering for sorted containers in which "Abc" and "abc" are equivalent, since
 * neither sorts before the other.
 */
#ifndef TESSIL_CASE_INSENSITIVE_LESS_H
#define TESSIL_CASE_INSENSITIVE_LESS_H

#include <algorithm>
#include <cctype>
#include <string>

namespace util {

/// Orders strings byte by byte, ignoring the case of ASCII letters.
struct case_insensitive_less {
  struct case_insensitive_compare {
    // std::tolower is defined only for unsigned char values and EOF; a plain char may be negative
    // from 0x80 on.
    bool operator()(const unsigned char& a, const unsigned char& b) const {
      return std::tolower(a) < std::tolower(b);
    }
  };

  // A prefix sorts first, so "AB" comes before "abc".
  bool operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(reinterpret_cast<const unsigned char*>(a.data()),
                                        reinterpret_cast<const unsigned char*>(a.data()) + a.size(),
                                        reinterpret_cast<const unsigned char*>(b.data()),
                                        reinterpret_cast<const unsigned char*>(b.data()) + b.size(),
                                        case_insensitive_compare());
  }
};

} // namespace util

#endif
