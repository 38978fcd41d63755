#ifndef LUMBRA_INTERPRETER_CONSOLE_H
#define LUMBRA_INTERPRETER_CONSOLE_H

#include <string>

#include "tessil/Log.h"

namespace util {
class XmlString;
}

namespace lumbra {
namespace interpreter {

/// Writes a piece of a line to standard output (or standard error) and flushes it. Each call is
/// written whole under the console lock, so that lines of other threads never cut into it.
void writeOut(const std::string& text);
void writeErr(const std::string& text);

/// The console log receiver: the message with the console's prefix for its verbosity ("Debug: "
/// ... "Critical error: ", none for other levels) and an end of line, on standard output.
void logMessageCallback(tessil::Log::LogMessageVerbosity verbosity, const std::string& text);
/// The receiver's line for a message, without writing it.
std::string consoleLogLine(tessil::Log::LogMessageVerbosity verbosity, const std::string& text);

/// Whether the character's byte value is 128 or more.
bool invalidChar(char c);
/// Removes every byte of value 128 or more from the text.
void stripUnicode(std::string& text);
/// Writes the string as 8-bit text to standard output, without an end of line.
void writeXmlStringToConsole(const util::XmlString& text);

} // namespace interpreter
} // namespace lumbra

#endif
