/*
 * Turns log messages into console lines and writes text to standard output and standard error. A
 * message passes from logMessageCallback to consoleLogLine, which swaps the log's prefix for the
 * console's own, and then to writeOut. Both writers go through ConsoleLock::write, so the two
 * streams share one lock.
 */
#include "lumbra/interpreter/Console.h"

#include <cstring>
#include <iostream>

#include "lumbra/interpreter/ConsoleLock.h"
#include "tessil/XmlString.h"

namespace lumbra {
namespace interpreter {

namespace {

// Per verbosity: what the framework log puts in front of a message's text, and the console's own
// prefix, written instead.
struct Prefixes {
  tessil::Log::LogMessageVerbosity verbosity;
  const char* log;
  const char* console;
};
const Prefixes prefixes[] = {{tessil::Log::VerbosityDebug, "Debug: ", "Debug: "},
                             {tessil::Log::VerbosityVerbose, "", "Verbose: "},
                             {tessil::Log::VerbosityNote, "Note: ", "Note: "},
                             {tessil::Log::VerbosityWarning, "Warning: ", "Warning: "},
                             {tessil::Log::VerbosityError, "Error: ", "Error: "},
                             {tessil::Log::VerbositySevere, "Severe: ", "Critical error: "}};

// A verbosity outside the table gets two empty prefixes, so callers need no check; the reference
// stays valid because both the table and the fallback are static.
const Prefixes& prefixesOf(tessil::Log::LogMessageVerbosity verbosity) {
  static const Prefixes none = {verbosity, "", ""};
  for (const Prefixes& entry : prefixes) {
    if (entry.verbosity == verbosity) {
      return entry;
    }
  }
  return none;
}

} // namespace

void writeOut(const std::string& text) { ConsoleLock::write(std::cout, text); }

void writeErr(const std::string& text) { ConsoleLock::write(std::cerr, text); }

std::string consoleLogLine(tessil::Log::LogMessageVerbosity verbosity, const std::string& text) {
  std::string message = text;
  const Prefixes& prefix = prefixesOf(verbosity);
  const char* const own = prefix.log;
  const std::size_t ownLength = std::strlen(own);
  // Without this, "Severe: disk full" would come out as "Critical error: Severe: disk full". Only
  // a prefix at the very start is removed, and only once.
  if (ownLength > 0 && message.compare(0, ownLength, own) == 0) {
    message.erase(0, ownLength);
  }
  // Drops all trailing line ends, since exactly one is added below.
  while (!message.empty() && message.back() == '\n') {
    message.pop_back();
  }
  return prefix.console + message + "\n";
}

void logMessageCallback(tessil::Log::LogMessageVerbosity verbosity, const std::string& text) {
  writeOut(consoleLogLine(verbosity, text));
}

// Where char is signed, such bytes are negative and would never reach 128 without the cast.
bool invalidChar(char c) { return static_cast<unsigned char>(c) >= 128; }

// In UTF-8 text a non-ASCII character disappears as a whole, since each of its bytes is 128 or
// more.
void stripUnicode(std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  for (const char c : text) {
    if (!invalidChar(c)) {
      kept.push_back(c);
    }
  }
  text.swap(kept);
}

void writeXmlStringToConsole(const util::XmlString& text) { writeOut(text.toStdString()); }

} // namespace interpreter
} // namespace lumbra
