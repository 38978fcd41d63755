#ifndef MORLIN_GEN_STANDARDGENERATOR_H
#define MORLIN_GEN_STANDARDGENERATOR_H

#include <cstdint>
#include <set>
#include <string>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "morlin/gen/ProjectVisitor.h"
#include "morlin/gen/ServiceLevel.h"
#include "morlin/model/GenericVisitor.h"
#include "tessil/Exception.h"
#include "tessil/XmlString.h"
#include "tessil/gen/PathGenerator.h"

namespace morlin {
namespace gen {
namespace build {
class Platform;
class ToolChain;
} // namespace build
namespace report {
class ReportSet;
}
namespace session {
class CMakeSession;
class CodegenSession;
} // namespace session
class CMakeGenerator;

/// Two templates of a platform that would give the same file name.
class DuplicateCodeTemplateNameException : public util::Exception {
public:
  explicit DuplicateCodeTemplateNameException(const std::string& name);
};

/// Drives one whole C code generation: the project's visit runs the passes and writes every
/// diagram, unit, chart, global-variable, configuration (and, for the board platform, web-page)
/// file, the report, and cleans the project; the platform's visit then writes the platform's
/// template files and, last, the build description "CMakeLists.txt", which lists every file booked
/// up to then.
class StandardGenerator : public tessil::gen::PathGenerator, public GenericVisitor, public ProjectVisitor {
public:
  static const boost::filesystem::path primitiveActorCodeFolderName;
  static const boost::filesystem::path sfcCodeFolderName;
  static const boost::filesystem::path sdfCodeFolderName;
  static const boost::filesystem::path cmakeListsFileName;
  static const boost::filesystem::path reportFileName;

  /// The run for the platform and tool chain given. Throws util::Exception when either is missing.
  StandardGenerator(const boost::filesystem::path& codegenDir, ServiceLevel serviceLevel,
                    std::uint16_t objectIdAlignment, const boost::shared_ptr<report::ReportSet>& reportSet,
                    const std::string& prefix, const boost::shared_ptr<build::Platform>& platform,
                    const boost::shared_ptr<build::ToolChain>& toolChain);
  /// The run for the platform and tool chain registered under the ids (the settings "platform" and
  /// "toolchain"). Throws util::Exception naming an id that no registry knows.
  StandardGenerator(const boost::filesystem::path& codegenDir, ServiceLevel serviceLevel,
                    std::uint16_t objectIdAlignment, const boost::shared_ptr<report::ReportSet>& reportSet,
                    const std::string& prefix, const util::XmlString& platformId,
                    const util::XmlString& toolChainId);
  ~StandardGenerator() override;
  StandardGenerator(const StandardGenerator&) = delete;
  StandardGenerator& operator=(const StandardGenerator&) = delete;

  /// The run. Whatever ends it, the includes it attached to the project's programs are removed.
  void visitProject(boost::shared_ptr<model::Project> project) override;
  void visitProjectSettings(boost::shared_ptr<model::ProjectSettings> settings) override;
  /// The platform's template files, then the build description. Throws
  /// DuplicateCodeTemplateNameException when two templates give one file name.
  void visitPlatform(boost::shared_ptr<build::Platform> platform) override;

  /// The file name (without prefix) of a platform template: the destination's name, else the
  /// stem of the template's source file with ".c", else "template", "template2", ... with ".c".
  /// Records it in `used`. Throws DuplicateCodeTemplateNameException when a destination or source
  /// name is used already; answers an empty text (with an Error line) when no numbered name is left.
  static std::string templateFileName(const boost::filesystem::path& destination,
                                      const boost::filesystem::path& source,
                                      const boost::filesystem::path& file, std::set<std::string>& used);

  const boost::shared_ptr<session::CMakeSession>& cmakeSession() const { return _cmakeSession; }
  const boost::shared_ptr<session::CodegenSession>& session() const { return _session; }

private:
  void run(const boost::shared_ptr<model::Project>& project);

  boost::shared_ptr<session::CMakeSession> _cmakeSession;
  boost::shared_ptr<session::CodegenSession> _session;
  boost::shared_ptr<CMakeGenerator> _cmakeGenerator;
};

} // namespace gen
} // namespace morlin

#endif
