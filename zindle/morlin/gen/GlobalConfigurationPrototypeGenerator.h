#ifndef MORLIN_GEN_GLOBALCONFIGURATIONPROTOTYPEGENERATOR_H
#define MORLIN_GEN_GLOBALCONFIGURATIONPROTOTYPEGENERATOR_H

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "morlin/gen/ProjectVisitor.h"
#include "tessil/gen/c/CHeaderFileGenerator.h"

namespace morlin {
namespace model {
class Variable;
}
namespace sdf {
class Actor;
class Model;
} // namespace sdf
namespace gen {
namespace session {
class CodegenSession;
}

/// Writes the body of the run's configuration header: the configuration structure of every diagram's
/// unit states, the default configuration, the synchronisation globals and, at the service and
/// debug levels, the service declarations.
class GlobalConfigurationPrototypeGenerator : public tessil::gen::c::CHeaderFileGenerator,
                                              public ProjectVisitor {
public:
  GlobalConfigurationPrototypeGenerator(const boost::shared_ptr<tessil::gen::c::CHeaderFile>& file,
                                        const boost::shared_ptr<session::CodegenSession>& session);
  GlobalConfigurationPrototypeGenerator(const boost::filesystem::path& baseDir,
                                        const boost::filesystem::path& subDir,
                                        const boost::filesystem::path& fileName,
                                        const boost::shared_ptr<session::CodegenSession>& session);
  ~GlobalConfigurationPrototypeGenerator() override;

  void visitProject(boost::shared_ptr<model::Project> project) override;
  void visitProjectSettings(boost::shared_ptr<model::ProjectSettings> settings) override;

private:
  boost::shared_ptr<session::CodegenSession> _session;
};

/// The diagrams among the run's referenced programs, in the order they were collected.
std::vector<sdf::Model*> referencedDiagrams(session::CodegenSession& session);

} // namespace gen
} // namespace morlin

#endif
