#ifndef MORLIN_GEN_REPORT_CODEGENINFOREPORTGENERATOR_H
#define MORLIN_GEN_REPORT_CODEGENINFOREPORTGENERATOR_H

#include <cstdint>
#include <string>

#include "morlin/gen/report/AbstractReportGenerator.h"

namespace morlin {
namespace gen {
namespace report {

/// Writes the program id, the code folder and empty flags.
class CodegenInfoReportGenerator : public AbstractReportGenerator {
public:
  static AbstractReportGeneratorPtr create(XERCES_CPP_NAMESPACE::DOMElement* section,
                                           const boost::shared_ptr<session::CodegenSession>& session);
  ~CodegenInfoReportGenerator() override;

  void visitProject(boost::shared_ptr<model::Project> project) override;

  /// "0x" and the id in lower-case hexadecimal without leading zeros.
  static std::string programIdText(std::uint32_t id);

private:
  using AbstractReportGenerator::AbstractReportGenerator;
};

} // namespace report
} // namespace gen
} // namespace morlin

#endif
