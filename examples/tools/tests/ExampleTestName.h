#ifndef EXAMPLES_TOOLS_TESTS_EXAMPLETESTNAME_H
#define EXAMPLES_TOOLS_TESTS_EXAMPLETESTNAME_H

#include <cctype>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "ExampleProjects.h"

namespace examples {

/// An example in a test's message: its file name.
inline void PrintTo(const ExampleProject& example, std::ostream* out) { *out << example.fileName; }

/// The name of an example's test case: its file name with every character other than a letter or
/// a digit written as "_" ("count_to_100_vtp2").
inline std::string exampleTestName(const ::testing::TestParamInfo<ExampleProject>& info) {
  std::string name = info.param.fileName;
  for (char& c : name) {
    c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
}

} // namespace examples

#endif
