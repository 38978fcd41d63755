#ifndef MORLIN_SIM_BLOCKLINES_H
#define MORLIN_SIM_BLOCKLINES_H

#include <string>

#include "tessil/Log.h"

namespace morlin {
namespace sim {

/// The lines that blocks hand to the person running the project (a script's printed output and
/// its errors), as the log carries them: output at Note as `Block "NAME" says: TEXT`, errors at
/// Warning as `Block "NAME" reports an error: TEXT`. The editor shows them in its log window; the
/// interpreter picks them out of the log for its standard error and its exit code.
class BlockLines {
public:
  static void log(const std::string& block, const std::string& text, bool error);
  /// The same for a line the block made as a message: it is written whole into the line, so that
  /// the editor shows it in the chosen language; the English line reads as the text's would.
  static void log(const std::string& block, const tyk::core::Message& message, bool error);
  /// Whether a log message is such a line; when it is, `line` receives it without the log's
  /// verbosity prefix and `error` tells whether it is an error.
  static bool recognise(tessil::Log::LogMessageVerbosity verbosity, const std::string& message,
                        std::string* line, bool* error);
};

} // namespace sim
} // namespace morlin

#endif
