/*
 * Builds the XML report as a DOM document in memory and saves it on destruction. The constructor
 * makes the root element, and visitProject() then adds a section for each report in the session's
 * set, letting the writer from reportGeneratorFactory() fill it. Warnings about units without code
 * follow the sections. The document belongs to the generator, and the section writers work on
 * elements inside it, so they must not be used once the generator is gone.
 */
#include "morlin/gen/report/ReportGenerator.h"

#include <boost/filesystem/operations.hpp>
#include <xercesc/dom/DOM.hpp>

#include "morlin/gen/report/CodegenInfoReportGenerator.h"
#include "morlin/gen/report/ProjectInfoReportGenerator.h"
#include "morlin/gen/report/ReportInfoReportGenerator.h"
#include "morlin/gen/report/ReportSet.h"
#include "morlin/gen/report/ServiceInterfaceReportGenerator.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/model/Project.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"

namespace morlin {
namespace gen {
namespace report {

namespace {

const char* const xmlnsNamespace = "http://www.w3.org/2000/xmlns/";

} // namespace

// The base gets a null element because the document does not exist yet; this class works through
// _root instead.
ReportGenerator::ReportGenerator(const boost::filesystem::path& file,
                                 const boost::shared_ptr<session::CodegenSession>& session)
    : XMLGenerator(nullptr), _file(file), _session(session) {
  _document = _serializer.getDOMImplementation()->createDocument(util::XmlString(reportNamespace),
                                                                 util::XmlString("rep:report"), nullptr);
  _root = _document->getDocumentElement();
  // DOM accepts "xmlns:" attributes only in this namespace and raises a namespace error for
  // another one.
  const util::XmlString xmlns(xmlnsNamespace);
  _root->setAttributeNS(xmlns, util::XmlString("xmlns:xsi"),
                        util::XmlString("http://www.w3.org/2001/XMLSchema-instance"));
  // The value is a pair separated by a space: the report namespace, then the schema file that
  // describes it.
  _root->setAttributeNS(util::XmlString("http://www.w3.org/2001/XMLSchema-instance"),
                        util::XmlString("xsi:schemaLocation"),
                        util::XmlString(std::string(reportNamespace) + " report.xsd"));
  // Declared on the root, the "kv" and "var" prefixes are in scope in every section below it.
  _root->setAttributeNS(xmlns, util::XmlString("xmlns:kv"),
                        util::XmlString("http://vantel.invalid/schema/keyvalue"));
  _root->setAttributeNS(xmlns, util::XmlString("xmlns:var"),
                        util::XmlString("http://vantel.invalid/schema/variable"));
}

ReportGenerator::~ReportGenerator() {
  // An exception that left the destructor would end the process, so failures are caught and logged
  // here.
  try {
    // The run writes its other files later; the folder may not exist yet.
    boost::system::error_code ignored;
    boost::filesystem::create_directories(_file.parent_path(), ignored);
    _serializer.save(_document, _file);
    tessil::Log::singleton() << tessil::Log::Note << "Written report to file \"" << _file.string() << "\""
                             << '\n';
  } catch (const util::Exception& error) {
    tessil::Log::singleton() << tessil::Log::Error << "Error writing report to file \"" << _file.string()
                             << "\": " << error.what() << '\n';
  } catch (const std::exception& error) {
    tessil::Log::singleton() << tessil::Log::Error << "Error writing report to file \"" << _file.string()
                             << "\": " << error.what() << '\n';
  }
  // Runs after a successful save as well as after a logged failure. It frees the whole tree,
  // including _root and the section elements.
  _document->release();
}

void ReportGenerator::visitProjectSettings(boost::shared_ptr<model::ProjectSettings>) {}

AbstractReportGeneratorPtr ReportGenerator::reportGeneratorFactory(eReport report) {
  // A new report kind needs a row here, otherwise asking for it ends in the exception below.
  static const struct {
    eReport report;
    const char* element;
    AbstractReportGeneratorPtr (*create)(XERCES_CPP_NAMESPACE::DOMElement*,
                                         const boost::shared_ptr<session::CodegenSession>&);
  } sections[] = {{REPORT_INFO, "rep:reportInfo", &ReportInfoReportGenerator::create},
                  {PROJECT_INFO, "rep:projectInfo", &ProjectInfoReportGenerator::create},
                  {CODEGEN_INFO, "rep:codegenInfo", &CodegenInfoReportGenerator::create},
                  {SERVICE_INTERFACE, "rep:serviceInterface", &ServiceInterfaceReportGenerator::create}};
  for (const auto& section : sections) {
    if (section.report == report) {
      XERCES_CPP_NAMESPACE::DOMElement* element =
          _document->createElementNS(util::XmlString(reportNamespace), util::XmlString(section.element));
      // Appending comes before the writer is made, so sections stand in the order of the calls,
      // and a second call for the same report adds a second element.
      _root->appendChild(element);
      return section.create(element, _session);
    }
  }
  throw util::Exception("Report generation: unknown report section " +
                        std::to_string(static_cast<int>(report)) + ".");
}

void ReportGenerator::visitProject(boost::shared_ptr<model::Project> project) {
  // Without a report set no section is written, but the warnings below still are.
  if (const ReportSetPtr& reports = _session->reportSet()) {
    for (auto it = reports->begin(); it != reports->end(); ++it) {
      // The writer lives for one pass of the loop; what it wrote stays, because the document owns
      // the element.
      const AbstractReportGeneratorPtr writer = reportGeneratorFactory(ReportSet::reportFromIterator(it));
      writer->visitProject(project);
    }
  }
  // What the generated program leaves out is reported whichever sections were chosen.
  const auto& left = _session->unitsWithoutCode();
  // With nothing left out, the report has no "rep:warnings" element at all, rather than an empty
  // one.
  if (left.empty()) {
    return;
  }
  const util::XmlString ns(reportNamespace);
  XERCES_CPP_NAMESPACE::DOMElement* warnings =
      _document->createElementNS(ns, util::XmlString("rep:warnings"));
  _root->appendChild(warnings);
  for (const session::CodegenSession::UnitWithoutCode& unit : left) {
    XERCES_CPP_NAMESPACE::DOMElement* warning =
        _document->createElementNS(ns, util::XmlString("rep:warning"));
    // Kind and text are the same for each warning; the diagram, unit and unit type attributes tell
    // which unit is meant.
    warning->setAttributeNS(ns, util::XmlString("rep:kind"), util::XmlString("noCodeTemplate"));
    warning->setAttributeNS(ns, util::XmlString("rep:diagram"), util::XmlString(unit.diagram));
    warning->setAttributeNS(ns, util::XmlString("rep:unit"), util::XmlString(unit.unit));
    warning->setAttributeNS(ns, util::XmlString("rep:unitType"), util::XmlString(unit.unitType));
    warning->setTextContent(
        util::XmlString("The unit type has no code template; the generated program leaves "
                        "the unit out."));
    warnings->appendChild(warning);
  }
}

} // namespace report
} // namespace gen
} // namespace morlin
