#ifndef MORLIN_TESTS_GEN_HOSTPLATFORM_H
#define MORLIN_TESTS_GEN_HOSTPLATFORM_H

#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>

#include "morlin/gen/build/Platform.h"

namespace codegentest {

/// A build platform of the id in `folder` for this host: a main loop that calls the chart's entry
/// function (prefix "app_") until it answers 0 and prints the listed global variables ("%.9g",
/// blank-separated) after every call and once more at the end, with the run-time stand-ins as its
/// sources and include folder.
morlin::gen::build::PlatformPtr hostPlatform(const boost::filesystem::path& folder, const std::string& id,
                                             const std::vector<std::string>& globals);

/// Configures and builds the generated CMake list of `out` in `build`; answers the exit status of
/// the first step that fails (0 when both succeed) and appends their output to `output`.
int cmakeBuild(const boost::filesystem::path& out, const boost::filesystem::path& build, std::string* output);

/// Configures and builds the generated CMake list of `out` in `build` and runs "image". Answers
/// its output; fails the test (empty answer) when a step fails.
std::string cmakeBuildAndRun(const boost::filesystem::path& out, const boost::filesystem::path& build);

} // namespace codegentest

#endif
