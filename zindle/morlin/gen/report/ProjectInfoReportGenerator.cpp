/*
 * Fills the report section about the project with key-value entries, collecting them first and
 * then writing them into the section element given to create().
 */
#include "morlin/gen/report/ProjectInfoReportGenerator.h"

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
ProjectInfoReportGenerator::create(XERCES_CPP_NAMESPACE::DOMElement* section,
                                   const boost::shared_ptr<session::CodegenSession>& session) {
  return AbstractReportGeneratorPtr(new ProjectInfoReportGenerator(section, session));
}

ProjectInfoReportGenerator::~ProjectInfoReportGenerator() = default;

void ProjectInfoReportGenerator::visitProject(boost::shared_ptr<model::Project> project) {
  util::KeyValue values;
  // The project must not be null: unlike the writers that take their values from elsewhere, this
  // one reads it.
  values.setValue("projectFilename", project->filename());
  values.setValue("projectComment", std::string());
  values.toXml(baseElement());
}

} // namespace report
} // namespace gen
} // namespace morlin
