#ifndef MORLIN_GEN_INLINEGENERATOR_H
#define MORLIN_GEN_INLINEGENERATOR_H

#include <boost/shared_ptr.hpp>

#include "morlin/gen/ProjectVisitor.h"
#include "tessil/gen/Generator.h"

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}

/// Enters the code templates of every unit type that a referenced diagram uses into the run's
/// inline session, before any code is written.
class InlineGenerator : public tessil::gen::Generator, public ProjectVisitor {
public:
  explicit InlineGenerator(const boost::shared_ptr<session::CodegenSession>& session);
  ~InlineGenerator() override;

  void visitProject(boost::shared_ptr<model::Project> project) override;
  void visitProjectSettings(boost::shared_ptr<model::ProjectSettings> settings) override;

private:
  boost::shared_ptr<session::CodegenSession> _session;
};

} // namespace gen
} // namespace morlin

#endif
