#ifndef MORLIN_GEN_CMAKEGENERATOR_H
#define MORLIN_GEN_CMAKEGENERATOR_H

#include <string>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "morlin/gen/ProjectVisitor.h"
#include "morlin/gen/ServiceLevel.h"
#include "morlin/model/GenericVisitor.h"
#include "tessil/gen/FileGenerator.h"

namespace morlin {
namespace gen {
namespace build {
class ToolChain;
}
namespace session {
class CMakeSession;
}

/// Writes the build description "CMakeLists.txt" of a run from the files booked with the CMake
/// session and the build platform's files, paths, libraries and definitions: one static library
/// per named section, linked into one executable "image". The text is written when the platform
/// accepts the generator; a project visit writes nothing.
///
/// Every path and definition is written as a quoted argument with '\\', '"' and '$' escaped, and a
/// definition name that is no C identifier or a path with a line break is refused, so that no
/// description file or folder name can add commands to the build description.
class CMakeGenerator : public tessil::gen::FileGenerator, public GenericVisitor, public ProjectVisitor {
public:
  CMakeGenerator(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
                 const boost::filesystem::path& fileName,
                 const boost::shared_ptr<session::CMakeSession>& cmakeSession, ServiceLevel serviceLevel,
                 const boost::shared_ptr<build::ToolChain>& toolChain);
  CMakeGenerator(const boost::shared_ptr<tessil::gen::GeneratedFile>& file,
                 const boost::shared_ptr<session::CMakeSession>& cmakeSession, ServiceLevel serviceLevel,
                 const boost::shared_ptr<build::ToolChain>& toolChain);
  ~CMakeGenerator() override;

  void visitProject(boost::shared_ptr<model::Project> project) override;
  void visitProjectSettings(boost::shared_ptr<model::ProjectSettings> settings) override;
  /// Books the platform's headers and sources, then writes the whole text. Throws util::Exception
  /// without a tool chain, for a definition name that is no C identifier and for a path holding a
  /// line break; the write errors of a generated file that cannot be written end it too.
  void visitPlatform(boost::shared_ptr<build::Platform> platform) override;
  /// One "set(" block for the variable, its generated files written first (a file without text is
  /// neither written nor listed).
  void generateSection(const std::string& variable);

  /// The text as a quoted CMake argument: '\\', '"' and '$' get a backslash; a line break is
  /// refused with util::Exception naming `what`.
  static std::string quoted(const std::string& text, const std::string& what);

private:
  boost::shared_ptr<build::ToolChain> _toolChain;
  boost::shared_ptr<session::CMakeSession> _cmakeSession;
  ServiceLevel _serviceLevel;
};

} // namespace gen
} // namespace morlin

#endif
