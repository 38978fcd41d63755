#ifndef MORLIN_TESTS_CASENAME_H
#define MORLIN_TESTS_CASENAME_H

#include <cstddef>
#include <string>

/// Stable, readable names of parameterised test cases: the case's number and the start of its
/// text, letters and digits only.
inline std::string caseName(std::size_t index, const std::string& text) {
  std::string name = std::to_string(index) + "_" + text.substr(0, 40);
  for (char& c : name) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    c = plain ? c : '_';
  }
  return name;
}

#endif
