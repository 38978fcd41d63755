/*
 * Fills the report section about the report itself with the local time at which the section is
 * visited, which comes before the file is saved.
 */
#include "morlin/gen/report/ReportInfoReportGenerator.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include <xercesc/dom/DOM.hpp>

#include "morlin/gen/session/CodegenSession.h"
#include "morlin/gen/session/RemoteSession.h"
#include "morlin/model/Project.h"
#include "tessil/KeyValue.h"
#include "tessil/XmlString.h"

namespace morlin {
namespace gen {
namespace report {

AbstractReportGeneratorPtr
ReportInfoReportGenerator::create(XERCES_CPP_NAMESPACE::DOMElement* section,
                                  const boost::shared_ptr<session::CodegenSession>& session) {
  return AbstractReportGeneratorPtr(new ReportInfoReportGenerator(section, session));
}

ReportInfoReportGenerator::~ReportInfoReportGenerator() = default;

namespace {

// The local time as "2020-Mar-05 14:07:09", in English whatever the process's locale.
std::string now() {
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  // Fills the caller's own structure, whereas localtime() would return a shared static one that
  // another thread could overwrite.
  localtime_r(&seconds, &local);
  std::ostringstream text;
  // Must come before put_time, which takes the month name for "%b" from the stream's locale.
  text.imbue(std::locale::classic());
  text << std::put_time(&local, "%Y-%b-%d %H:%M:%S");
  return text.str();
}

} // namespace

void ReportInfoReportGenerator::visitProject(boost::shared_ptr<model::Project>) {
  util::KeyValue values;
  values.setValue("generated", now());
  values.toXml(baseElement());
}

} // namespace report
} // namespace gen
} // namespace morlin
