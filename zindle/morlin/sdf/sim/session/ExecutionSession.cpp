#include "morlin/sdf/sim/session/ExecutionSession.h"

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

ExecutionSession::ExecutionSession()
    : _portMapping(morlin::sdf::gen::session::PortMappingSession::create()) {}

ExecutionSession::~ExecutionSession() {}

PortExecutionSessionPtr
ExecutionSession::addPortExecutionSession(const boost::shared_ptr<Port>& port, std::uint32_t delay,
                                          const tyk::core::variant::Variant& initialValue) {
  PortExecutionSessionPtr& buffer = _portSessions[port];
  if (!buffer) {
    buffer = PortExecutionSession::create(port, delay, initialValue);
  }
  return buffer;
}

void ExecutionSession::removePortExecutionSession(const boost::shared_ptr<Port>& port) {
  _portSessions.erase(port);
}

PortExecutionSessionPtr ExecutionSession::getPortExecutionSession(const boost::shared_ptr<Port>& port) const {
  const auto found = _portSessions.find(port);
  return found == _portSessions.end() ? PortExecutionSessionPtr() : found->second;
}

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin
