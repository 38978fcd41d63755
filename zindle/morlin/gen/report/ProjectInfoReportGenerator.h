#ifndef MORLIN_GEN_REPORT_PROJECTINFOREPORTGENERATOR_H
#define MORLIN_GEN_REPORT_PROJECTINFOREPORTGENERATOR_H

#include "morlin/gen/report/AbstractReportGenerator.h"

namespace morlin {
namespace gen {
namespace report {

/// Writes the project's file name and an empty comment.
class ProjectInfoReportGenerator : public AbstractReportGenerator {
public:
  static AbstractReportGeneratorPtr create(XERCES_CPP_NAMESPACE::DOMElement* section,
                                           const boost::shared_ptr<session::CodegenSession>& session);
  ~ProjectInfoReportGenerator() override;

  void visitProject(boost::shared_ptr<model::Project> project) override;

private:
  using AbstractReportGenerator::AbstractReportGenerator;
};

} // namespace report
} // namespace gen
} // namespace morlin

#endif
