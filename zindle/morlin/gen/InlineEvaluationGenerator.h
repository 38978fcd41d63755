#ifndef MORLIN_GEN_INLINEEVALUATIONGENERATOR_H
#define MORLIN_GEN_INLINEEVALUATIONGENERATOR_H

#include <boost/shared_ptr.hpp>

#include "morlin/gen/ProjectVisitor.h"
#include "tessil/gen/Generator.h"

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}

/// Decides, for every code template in the run's inline session, whether it is inlined, kept in the
/// unit type's own source, or both, from the templates' "inline-allowed" attribute for the run's
/// tool chain.
class InlineEvaluationGenerator : public tessil::gen::Generator, public ProjectVisitor {
public:
  explicit InlineEvaluationGenerator(const boost::shared_ptr<session::CodegenSession>& session);
  ~InlineEvaluationGenerator() override;

  void visitProject(boost::shared_ptr<model::Project> project) override;
  void visitProjectSettings(boost::shared_ptr<model::ProjectSettings> settings) override;

private:
  boost::shared_ptr<session::CodegenSession> _session;
};

} // namespace gen
} // namespace morlin

#endif
