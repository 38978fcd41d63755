#include "lumbra/interpreter/Console.h"

#include <cstring>
#include <iostream>

#include "lumbra/interpreter/ConsoleLock.h"
#include "tessil/XmlString.h"

namespace lumbra {
namespace interpreter {

namespace {

// What the framework log puts in front of a message's text; the console writes its own prefix
// instead.
const char* logPrefix(tessil::Log::LogMessageVerbosity verbosity) {
  switch (verbosity) {
  case tessil::Log::VerbosityDebug:
    return "Debug: ";
  case tessil::Log::VerbosityNote:
    return "Note: ";
  case tessil::Log::VerbosityWarning:
    return "Warning: ";
  case tessil::Log::VerbosityError:
    return "Error: ";
  case tessil::Log::VerbositySevere:
    return "Severe: ";
  default:
    return "";
  }
}

const char* consolePrefix(tessil::Log::LogMessageVerbosity verbosity) {
  switch (verbosity) {
  case tessil::Log::VerbosityDebug:
    return "Debug: ";
  case tessil::Log::VerbosityVerbose:
    return "Verbose: ";
  case tessil::Log::VerbosityNote:
    return "Note: ";
  case tessil::Log::VerbosityWarning:
    return "Warning: ";
  case tessil::Log::VerbosityError:
    return "Error: ";
  case tessil::Log::VerbositySevere:
    return "Critical error: ";
  default:
    return "";
  }
}

} // namespace

void writeOut(const std::string& text) { ConsoleLock::write(std::cout, text); }

void writeErr(const std::string& text) { ConsoleLock::write(std::cerr, text); }

std::string consoleLogLine(tessil::Log::LogMessageVerbosity verbosity, const std::string& text) {
  std::string message = text;
  const char* const own = logPrefix(verbosity);
  const std::size_t ownLength = std::strlen(own);
  if (ownLength > 0 && message.compare(0, ownLength, own) == 0) {
    message.erase(0, ownLength);
  }
  while (!message.empty() && message.back() == '\n') {
    message.pop_back();
  }
  return consolePrefix(verbosity) + message + "\n";
}

void logMessageCallback(tessil::Log::LogMessageVerbosity verbosity, const std::string& text) {
  writeOut(consoleLogLine(verbosity, text));
}

bool invalidChar(char c) { return static_cast<unsigned char>(c) >= 128; }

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
