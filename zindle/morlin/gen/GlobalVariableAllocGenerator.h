#ifndef MORLIN_GEN_GLOBALVARIABLEALLOCGENERATOR_H
#define MORLIN_GEN_GLOBALVARIABLEALLOCGENERATOR_H

#include <boost/shared_ptr.hpp>

#include "morlin/gen/ProjectVisitor.h"
#include "tessil/gen/Generator.h"

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}

/// Gives every global variable of the project a port (in name order) and enters it into the run's
/// table of global variables.
class GlobalVariableAllocGenerator : public tessil::gen::Generator, public ProjectVisitor {
public:
  explicit GlobalVariableAllocGenerator(const boost::shared_ptr<session::CodegenSession>& session);
  ~GlobalVariableAllocGenerator() override;

  void visitProject(boost::shared_ptr<model::Project> project) override;
  void visitProjectSettings(boost::shared_ptr<model::ProjectSettings> settings) override;

private:
  boost::shared_ptr<session::CodegenSession> _session;
};

} // namespace gen
} // namespace morlin

#endif
