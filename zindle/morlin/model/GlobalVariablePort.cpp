/*
 * Builds a port of capacity one that remembers the variable's name. The port chooses no identifier
 * itself: it hands the session its own address and that name, and returns what the session
 * assigns.
 */
#include "morlin/model/GlobalVariablePort.h"

#include "morlin/gen/session/SerializationIdSession.h"

namespace morlin {
namespace model {

GlobalVariablePort::GlobalVariablePort(const TypePtr& type, const util::XmlString& name)
    : sdf::Port(type, 1), _name(name) {}

GlobalVariablePort::~GlobalVariablePort() = default;

GlobalVariablePortPtr GlobalVariablePort::create(const TypePtr& type, const util::XmlString& name) {
  return GlobalVariablePortPtr(new GlobalVariablePort(type, name));
}

std::string GlobalVariablePort::getIdentifier(gen::session::SerializationIdSession& session) {
  return session.addGlobalVariable(this, _name, true, true);
}

} // namespace model
} // namespace morlin
