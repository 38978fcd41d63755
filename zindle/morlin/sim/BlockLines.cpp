/*
 * Writes block output to the log as lines of a fixed form and recognises such lines again by their
 * text. Both log() overloads end in the message one, which picks verbosity and template together;
 * recognise() checks the same pairing in reverse, verbosity first, then prefix, opening and middle
 * part. No state is kept between calls.
 */
#include "morlin/sim/BlockLines.h"

namespace morlin {
namespace sim {

namespace {

// These pieces repeat the English templates in log(); recognise() finds a line only while both
// agree.
const char* const start = "Block \"";
const char* const said = "\" says: ";
const char* const failed = "\" reports an error: ";

bool startsWith(const std::string& text, std::size_t at, const std::string& part) {
  return text.compare(at, part.size(), part) == 0;
}

} // namespace

void BlockLines::log(const std::string& block, const std::string& text, bool error) {
  // The block's own text is no template: shown as it is inside the translated line.
  log(block, tyk::core::Message::verbatim(text), error);
}

void BlockLines::log(const std::string& block, const tyk::core::Message& message, bool error) {
  tessil::Log::singleton() << (error ? tessil::Log::Warning : tessil::Log::Note)
                           << (error ? TYK_MESSAGE("morlin::sim::BlockLines",
                                                   "Block \"%1\" reports an error: %2")
                                     : TYK_MESSAGE("morlin::sim::BlockLines", "Block \"%1\" says: %2"))
                                  .arg(block)
                                  .arg(message)
                           << '\n';
}

bool BlockLines::recognise(tessil::Log::LogMessageVerbosity verbosity, const std::string& message,
                           std::string* line, bool* error) {
  const bool isError = verbosity == tessil::Log::VerbosityWarning;
  if (!isError && verbosity != tessil::Log::VerbosityNote) {
    return false;
  }
  // The log wrote its verbosity prefix in front.
  const std::string prefix = isError ? "Warning: " : "Note: ";
  // The 7 is the length of start, so the search for the middle part begins at the block's name, in
  // a Note line at 6 + 7 = 13.
  if (!startsWith(message, 0, prefix) || !startsWith(message, prefix.size(), start) ||
      message.find(isError ? failed : said, prefix.size() + 7) == std::string::npos) {
    return false;
  }
  // Either output may be null, and neither is touched when the answer is false.
  if (line) {
    *line = message.substr(prefix.size());
    while (!line->empty() && line->back() == '\n') {
      line->pop_back();
    }
  }
  if (error) {
    *error = isError;
  }
  return true;
}

} // namespace sim
} // namespace morlin
