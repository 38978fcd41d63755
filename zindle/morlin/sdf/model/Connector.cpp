#include "morlin/sdf/model/Connector.h"

#include <stdexcept>

namespace morlin {
namespace sdf {

ConnectorPtr Connector::create(Actor*, const ConnectorTypePtr&, const model::TypePtr&,
                               model::VariableType::AccessMode) {
  throw std::logic_error("Connector is not built yet.");
}
Connector::~Connector() = default;
boost::shared_ptr<Actor> Connector::getActor() const { return {}; }
bool Connector::connect(const SDFedgeId&) { return false; }
void Connector::disconnect(const SDFedgeId&) {}
bool Connector::canSelectType() const { return false; }
tyk::core::variant::Variant Connector::getProperty(const std::string& name) const {
  return Variable::getProperty(name);
}
bool Connector::setProperty(const std::string& name, const tyk::core::variant::Variant& value) {
  return Variable::setProperty(name, value);
}
boost::shared_ptr<plugin::gui::PropertyBuffer> Connector::getProperties() const {
  return Variable::getProperties();
}
bool Connector::setPropertyInternal(const std::string& name, const tyk::core::variant::Variant& value) {
  return Variable::setPropertyInternal(name, value);
}

} // namespace sdf
} // namespace morlin
