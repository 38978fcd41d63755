/*
 * Fills the report section about the generated code with key-value entries taken from the session;
 * the visited project itself is not used.
 */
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

AbstractReportGeneratorPtr
CodegenInfoReportGenerator::create(XERCES_CPP_NAMESPACE::DOMElement* section,
                                   const boost::shared_ptr<session::CodegenSession>& session) {
  return AbstractReportGeneratorPtr(new CodegenInfoReportGenerator(section, session));
}

CodegenInfoReportGenerator::~CodegenInfoReportGenerator() = default;

std::string CodegenInfoReportGenerator::programIdText(std::uint32_t id) {
  std::ostringstream text;
  // The id 6699 gives "0x1a2b", and zero gives "0x0".
  text << "0x" << std::hex << id;
  return text.str();
}

void CodegenInfoReportGenerator::visitProject(boost::shared_ptr<model::Project>) {
  util::KeyValue values;
  // The session must already have a remote session here, because the program id is read through it
  // without a check.
  values.setValue("programId", programIdText(codegenSession()->remoteSession()->getProgramId()));
  values.setValue("codegenDir", codegenSession()->codegenDir().string());
  values.setValue("codegenFlags", std::string());
  // The entries reach the report only here, written into the section element given to create().
  values.toXml(baseElement());
}

} // namespace report
} // namespace gen
} // namespace morlin
