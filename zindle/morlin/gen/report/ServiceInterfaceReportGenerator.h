#ifndef MORLIN_GEN_REPORT_SERVICEINTERFACEREPORTGENERATOR_H
#define MORLIN_GEN_REPORT_SERVICEINTERFACEREPORTGENERATOR_H

#include "morlin/gen/report/AbstractReportGenerator.h"

namespace morlin {
namespace gen {
namespace report {

/// Writes one "rep:serviceVar" per connected service-interface unit of the run (service level only).
class ServiceInterfaceReportGenerator : public AbstractReportGenerator {
public:
  static AbstractReportGeneratorPtr create(XERCES_CPP_NAMESPACE::DOMElement* section,
                                           const boost::shared_ptr<session::CodegenSession>& session);
  ~ServiceInterfaceReportGenerator() override;

  void visitProject(boost::shared_ptr<model::Project> project) override;

private:
  using AbstractReportGenerator::AbstractReportGenerator;
};

} // namespace report
} // namespace gen
} // namespace morlin

#endif
