/*
 * Declares the writer that stamps a report with its time of creation: create() ties it to a
 * section element and returns it as the base type, and a later visitProject() call writes the
 * entry into that element.
 */
#ifndef MORLIN_GEN_REPORT_REPORTINFOREPORTGENERATOR_H
#define MORLIN_GEN_REPORT_REPORTINFOREPORTGENERATOR_H

#include "morlin/gen/report/AbstractReportGenerator.h"

namespace morlin {
namespace gen {
namespace report {

/// Writes the time the report is written ("generated").
class ReportInfoReportGenerator : public AbstractReportGenerator {
public:
  static AbstractReportGeneratorPtr create(XERCES_CPP_NAMESPACE::DOMElement* section,
                                           const boost::shared_ptr<session::CodegenSession>& session);
  ~ReportInfoReportGenerator() override;

  void visitProject(boost::shared_ptr<model::Project> project) override;

private:
  using AbstractReportGenerator::AbstractReportGenerator;
};

} // namespace report
} // namespace gen
} // namespace morlin

#endif
