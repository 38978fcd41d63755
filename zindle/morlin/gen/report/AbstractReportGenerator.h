#ifndef MORLIN_GEN_REPORT_ABSTRACTREPORTGENERATOR_H
#define MORLIN_GEN_REPORT_ABSTRACTREPORTGENERATOR_H

#include <boost/shared_ptr.hpp>

#include "morlin/gen/ProjectVisitor.h"
#include "tessil/gen/XMLGenerator.h"

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}
namespace report {

/// The namespace of the report vocabulary.
extern const char* const reportNamespace;

/// Fills one section element of the report from the project and the run's session.
class AbstractReportGenerator : public tessil::gen::XMLGenerator, public ProjectVisitor {
public:
  AbstractReportGenerator(XERCES_CPP_NAMESPACE::DOMElement* section,
                          const boost::shared_ptr<session::CodegenSession>& session);
  ~AbstractReportGenerator() override;

  void visitProjectSettings(boost::shared_ptr<model::ProjectSettings> settings) override;

  const boost::shared_ptr<session::CodegenSession>& codegenSession() const { return _session; }

private:
  boost::shared_ptr<session::CodegenSession> _session;
};

typedef boost::shared_ptr<AbstractReportGenerator> AbstractReportGeneratorPtr;

} // namespace report
} // namespace gen
} // namespace morlin

#endif
