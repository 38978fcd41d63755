#ifndef MORLIN_TESTS_GEN_HOSTPLATFORM_H
#define MORLIN_TESTS_GEN_HOSTPLATFORM_H

#include <mutex>
#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>

#include "morlin/gen/build/Platform.h"
#include "morlin/gen/build/ToolChain.h"
#include "tessil/Log.h"

namespace codegentest {

/// A build platform of the id in `folder` for this host: a main loop that calls the chart's entry
/// function (prefix "app_") until it answers 0 (failing after 100000 calls) and prints the listed
/// global variables ("%.9g", blank-separated) after every call but the one that ends the chart,
/// and once more at the end, with the run-time stand-ins as its sources and include folder.
morlin::gen::build::PlatformPtr hostPlatform(const boost::filesystem::path& folder, const std::string& id,
                                             const std::vector<std::string>& globals);

/// Configures and builds the generated CMake list of `out` in `build` and runs "image". Answers
/// its output; fails the test (empty answer) when a step fails, and when cmake warns of a
/// deprecation.
std::string cmakeBuildAndRun(const boost::filesystem::path& out, const boost::filesystem::path& build);

/// A "gcc" tool chain mapping the catalogue's float, double, int16 (with <stdint.h>), bool and
/// string (those the catalogue holds).
morlin::gen::build::ToolChainPtr testToolChain();

/// The log lines of one verbosity (Warning, say) written while it lives.
class LogCapture {
public:
  explicit LogCapture(tessil::Log::LogMessageVerbosity verbosity);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<std::string> lines() const;

private:
  mutable std::mutex _mutex;
  std::vector<std::string> _lines;
  tessil::Log::ReceiverId _id;
};

/// Runs a shell command; answers its exit status and appends its output to `output`.
int run(const std::string& command, std::string* output);

} // namespace codegentest

#endif
