#ifndef MORLIN_GEN_GLOBALVARIABLEPROTOTYPEGENERATOR_H
#define MORLIN_GEN_GLOBALVARIABLEPROTOTYPEGENERATOR_H

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "morlin/gen/ProjectVisitor.h"
#include "tessil/gen/c/CHeaderFileGenerator.h"

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}

/// Writes the body of the run's global-variable header: declares every global variable of the project
/// ("extern volatile"), in name order.
class GlobalVariablePrototypeGenerator : public tessil::gen::c::CHeaderFileGenerator, public ProjectVisitor {
public:
  GlobalVariablePrototypeGenerator(const boost::shared_ptr<tessil::gen::c::CHeaderFile>& file,
                                   const boost::shared_ptr<session::CodegenSession>& session);
  GlobalVariablePrototypeGenerator(const boost::filesystem::path& baseDir,
                                   const boost::filesystem::path& subDir,
                                   const boost::filesystem::path& fileName,
                                   const boost::shared_ptr<session::CodegenSession>& session);
  ~GlobalVariablePrototypeGenerator() override;

  /// Throws util::Exception for an entry of the global-variable table that is no global variable
  /// or has no port, and for a type the tool chain does not map.
  void visitProject(boost::shared_ptr<model::Project> project) override;
  void visitProjectSettings(boost::shared_ptr<model::ProjectSettings> settings) override;

private:
  boost::shared_ptr<session::CodegenSession> _session;
};

} // namespace gen
} // namespace morlin

#endif
