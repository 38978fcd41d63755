#include "morlin/gen/report/CodegenInfoReportGenerator.h"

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

AbstractReportGeneratorPtr CodegenInfoReportGenerator::create(XERCES_CPP_NAMESPACE::DOMElement* section,
                                                    const boost::shared_ptr<session::CodegenSession>& session) {
  return AbstractReportGeneratorPtr(new CodegenInfoReportGenerator(section, session));
}

CodegenInfoReportGenerator::~CodegenInfoReportGenerator() = default;

void CodegenInfoReportGenerator::visitProject(boost::shared_ptr<model::Project>) {
  std::ostringstream id;
  id << "0x" << std::hex << codegenSession()->remoteSession()->getProgramId();
  util::KeyValue values;
  values.setValue("programId", id.str());
  values.setValue("codegenDir", codegenSession()->codegenDir().string());
  values.setValue("codegenFlags", std::string());
  values.toXml(baseElement());
}

} // namespace report
} // namespace gen
} // namespace morlin
