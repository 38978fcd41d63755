#include "morlin/model/XMLGenerator.h"

#include "tessil/Exception.h"

namespace morlin {

XMLGenerator::XMLGenerator(XERCES_CPP_NAMESPACE::DOMElement* element,
                           const boost::shared_ptr<gen::session::SerializationIdSession>& session)
    : tessil::gen::XMLGenerator(element), _current(element), _session(session) {}

XMLGenerator::~XMLGenerator() = default;

void XMLGenerator::visitPlatform(boost::shared_ptr<gen::build::Platform>) {
  throw util::Exception("not yet available");
}
void XMLGenerator::visitProjectSettings(boost::shared_ptr<model::ProjectSettings>) {
  throw util::Exception("not yet available");
}
void XMLGenerator::visitDeviceInstance(boost::shared_ptr<device::model::DeviceInstance>) {
  throw util::Exception("not yet available");
}
void XMLGenerator::visitProject(boost::shared_ptr<model::Project>) {
  throw util::Exception("not yet available");
}
void XMLGenerator::visitVariable(model::VariablePtr) { throw util::Exception("not yet available"); }
void XMLGenerator::visitVariableType(const model::VariableType&, XERCES_CPP_NAMESPACE::DOMElement*) {
  throw util::Exception("not yet available");
}

} // namespace morlin
