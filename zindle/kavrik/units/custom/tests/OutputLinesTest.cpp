/*
 * Checks with a table of texts and expected lists how OutputLines::split cuts a text at its
 * newlines.
 */
#include "OutputLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kavrik::units::custom::OutputLines;

TEST(OutputLines, OneValuePerLine) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // A final newline ends its line and opens no further one, so "\n\n" gives two empty lines, not
  // three; a '\r' stays in its line.
  for (const Case& c : std::vector<Case>{{"", {}},
                                         {"a", {"a"}},
                                         {"a\n", {"a"}},
                                         {"a\nb", {"a", "b"}},
                                         {"a\n\nb\n", {"a", "", "b"}},
                                         {"\n", {""}},
                                         {"\n\n", {"", ""}},
                                         {"a\r\n", {"a\r"}}}) {
    EXPECT_EQ(OutputLines::split(c.text), c.lines) << c.text;
  }
}

} // namespace
