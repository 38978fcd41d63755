/*
 * Drives one generation from files on disk. The platform and tool-chain registries are filled
 * first, then the project is read and given its file name, and a single StandardGenerator visits
 * the project and after it the platform looked up by id.
 */
#include "GenerationDriver.h"

#include "morlin/gen/StandardGenerator.h"
#include "morlin/gen/build/Platform.h"
#include "morlin/gen/build/PlatformRegistry.h"
#include "morlin/gen/build/ToolChainRegistry.h"
#include "morlin/gen/report/ReportSet.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/Project.h"
#include "morlin/model/ProjectFile.h"
#include "tessil/Exception.h"

namespace codegentest {

void generateFromFiles(const boost::filesystem::path& projectFile, const boost::filesystem::path& platforms,
                       const boost::filesystem::path& toolChains, const std::string& platformId,
                       const std::string& toolChainId, const boost::filesystem::path& out,
                       morlin::gen::ServiceLevel level) {
  // What is loaded here is what the singleton lookup at the end of the function reads, so this has
  // to come before it.
  morlin::gen::build::PlatformRegistry::loadPlatforms(platforms);
  morlin::gen::build::ToolChainRegistry::loadToolChains(toolChains);
  const morlin::model::ProjectPtr project =
      morlin::model::ProjectFile::read(projectFile, morlin::gen::session::SerializationIdSession::create());
  project->setFilename(projectFile.string());
  const auto reports = morlin::gen::report::ReportSet::create();
  for (const auto section : {morlin::gen::report::REPORT_INFO, morlin::gen::report::PROJECT_INFO,
                             morlin::gen::report::CODEGEN_INFO, morlin::gen::report::SERVICE_INTERFACE}) {
    reports->enableReport(section, true);
  }
  morlin::gen::StandardGenerator generator(out, level, 2, reports, "app_", util::XmlString(platformId),
                                           util::XmlString(toolChainId));
  project->acceptGenerator(generator);
  // The platform gets the same generator object after the project has been through it. The id must
  // name a platform loaded above, because the result is dereferenced at once.
  morlin::gen::build::PlatformRegistry::singleton()
      .findPlatform(util::XmlString(platformId))
      ->acceptGenerator(generator);
}

} // namespace codegentest
