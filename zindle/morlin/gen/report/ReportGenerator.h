#ifndef MORLIN_GEN_REPORT_REPORTGENERATOR_H
#define MORLIN_GEN_REPORT_REPORTGENERATOR_H

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "morlin/gen/ProjectVisitor.h"
#include "morlin/gen/report/AbstractReportGenerator.h"
#include "morlin/gen/report/eReport.h"
#include "tessil/gen/XMLGenerator.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace morlin {
namespace gen {
namespace report {

/// Writes the XML report of a run: the sections enabled in the run's report set, in ascending
/// order. The file is written when the generator is destroyed; a failure is logged, never thrown.
class ReportGenerator : public tessil::gen::XMLGenerator, public ProjectVisitor {
public:
  ReportGenerator(const boost::filesystem::path& file,
                  const boost::shared_ptr<session::CodegenSession>& session);
  ~ReportGenerator() override;
  ReportGenerator(const ReportGenerator&) = delete;
  ReportGenerator& operator=(const ReportGenerator&) = delete;

  void visitProject(boost::shared_ptr<model::Project> project) override;
  void visitProjectSettings(boost::shared_ptr<model::ProjectSettings> settings) override;

  /// Appends the section's element to the root and answers its writer.
  AbstractReportGeneratorPtr reportGeneratorFactory(eReport report);

private:
  boost::filesystem::path _file;
  boost::shared_ptr<session::CodegenSession> _session;
  util::XmlSerializer _serializer;
  XERCES_CPP_NAMESPACE::DOMDocument* _document = nullptr;
  XERCES_CPP_NAMESPACE::DOMElement* _root = nullptr;
};

} // namespace report
} // namespace gen
} // namespace morlin

#endif
