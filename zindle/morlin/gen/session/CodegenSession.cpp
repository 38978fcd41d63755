#include "morlin/gen/session/CodegenSession.h"

namespace morlin {
namespace gen {
namespace session {

CodegenSessionPtr CodegenSession::create(const std::string& prefix) {
  return CodegenSessionPtr(new CodegenSession(prefix));
}

CodegenSession::CodegenSession(const std::string& prefix)
    : _prefix(prefix), _serializationIds(SerializationIdSession::create()),
      _globalVariablePorts(GlobalVariablePortMappingSession::create()),
      _globalVariables(InterfaceSession::create()) {}

CodegenSession::~CodegenSession() = default;

sdf::gen::session::PortMappingSession& CodegenSession::portMappings(const sdf::Model* diagram) {
  boost::shared_ptr<sdf::gen::session::PortMappingSession>& mapping = _portMappings[diagram];
  if (!mapping) {
    mapping = sdf::gen::session::PortMappingSession::create();
  }
  return *mapping;
}

InterfaceSessionPtr CodegenSession::outputInterfaces(const model::Interfaceable* program) {
  return _outputInterfaces[program];
}

} // namespace session
} // namespace gen
} // namespace morlin
