#ifndef MORLIN_GEN_GLOBALVARIABLEIMPLEMENTATIONGENERATOR_H
#define MORLIN_GEN_GLOBALVARIABLEIMPLEMENTATIONGENERATOR_H

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "morlin/gen/ProjectVisitor.h"
#include "tessil/gen/c/CSourceFileGenerator.h"

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}

/// Writes the body of the run's global-variable source: defines every global variable of the project with its
/// current value, in name order.
class GlobalVariableImplementationGenerator : public tessil::gen::c::CSourceFileGenerator,
                                              public ProjectVisitor {
public:
  GlobalVariableImplementationGenerator(const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
                                        const boost::shared_ptr<session::CodegenSession>& session);
  GlobalVariableImplementationGenerator(const boost::filesystem::path& baseDir,
                                        const boost::filesystem::path& subDir,
                                        const boost::filesystem::path& fileName,
                                        const boost::shared_ptr<session::CodegenSession>& session);
  ~GlobalVariableImplementationGenerator() override;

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
