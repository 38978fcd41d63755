/*
 * Checks two console text helpers: the line built from a log message and its verbosity, and the
 * in-place removal of bytes above 0x7f.
 */
#include "lumbra/interpreter/Console.h"

#include <gtest/gtest.h>

namespace lumbra {
namespace interpreter {
namespace {

TEST(ConsoleTest, LogLinesTakeTheConsolePrefixOfTheirVerbosity) {
  using tessil::Log;
  // Each case holds a verbosity, the logged text and the expected line. A newline is added only
  // where the text has none, so the warning keeps its single one.
  const std::vector<std::tuple<Log::LogMessageVerbosity, std::string, std::string>> cases = {
      {Log::VerbosityDebug, "Debug: d", "Debug: d\n"},
      {Log::VerbosityVerbose, "v", "Verbose: v\n"},
      {Log::VerbosityNote, "Note: n", "Note: n\n"},
      {Log::VerbosityWarning, "Warning: w\n", "Warning: w\n"},
      {Log::VerbosityError, "Error: e", "Error: e\n"},
      {Log::VerbositySevere, "Severe: s", "Critical error: s\n"},
      {Log::VerbosityAlways, "a", "a\n"},
      // Only the log's own prefix of the same verbosity is replaced.
      {Log::VerbosityError, "Note: n", "Error: Note: n\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::get<2>(c), consoleLogLine(std::get<0>(c), std::get<1>(c))) << std::get<1>(c);
  }
}

TEST(ConsoleTest, StripUnicodeRemovesEveryByteFrom128On) {
  // The bytes C3 A9 encode one accented letter and both go; 0x7f is the highest byte kept, 0x80
  // the lowest removed.
  std::string text = "D\xC3\xA9v \x7f\x80\xff!";
  stripUnicode(text);
  EXPECT_EQ("Dv \x7f!", text);
  EXPECT_TRUE(invalidChar('\x80'));
  EXPECT_FALSE(invalidChar('\x7f'));
}

} // namespace
} // namespace interpreter
} // namespace lumbra
