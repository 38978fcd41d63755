#ifndef MORLIN_TESTS_GEN_GENERATIONDRIVER_H
#define MORLIN_TESTS_GEN_GENERATIONDRIVER_H

#include <string>

#include <boost/filesystem/path.hpp>

#include "morlin/gen/ServiceLevel.h"

namespace codegentest {

/// The test-only driver of a whole generation: loads the platform descriptions of one folder and
/// the tool-chain descriptions of another into their registries, reads the project file, and runs
/// the generation for the platform and tool chain of the ids (with every report section) into
/// `out`. Exceptions of the run pass.
void generateFromFiles(const boost::filesystem::path& projectFile, const boost::filesystem::path& platforms,
                       const boost::filesystem::path& toolChains, const std::string& platformId,
                       const std::string& toolChainId, const boost::filesystem::path& out,
                       morlin::gen::ServiceLevel level);

} // namespace codegentest

#endif
