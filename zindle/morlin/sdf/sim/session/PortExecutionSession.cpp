#include "morlin/sdf/sim/session/PortExecutionSession.h"

#include <stdexcept>

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

PortExecutionSessionPtr PortExecutionSession::create(const boost::shared_ptr<Port>& port,
                                                     const tyk::core::variant::Variant& initialValue) {
  PortExecutionSessionPtr session(new PortExecutionSession(port->getSize()));
  session->reset(initialValue);
  return session;
}

PortExecutionSession::PortExecutionSession(std::uint32_t size)
    : util::RingBuffer<tyk::core::variant::Variant>(size) {}

void PortExecutionSession::reset(const tyk::core::variant::Variant& value) {
  clear();
  for (std::uint32_t i = 0; i < getSize(); ++i) {
    push(value);
  }
}

void PortExecutionSession::push(const tyk::core::variant::Variant& value) {
  RingBuffer::push(value);
  _newest = value;
  ++_held;
}

tyk::core::variant::Variant PortExecutionSession::pop() {
  tyk::core::variant::Variant value = RingBuffer::pop();
  --_held;
  return value;
}

void PortExecutionSession::clear() {
  RingBuffer::clear();
  _held = 0;
}

void PortExecutionSession::replace(const tyk::core::variant::Variant& value) {
  popPush(value);
  _newest = value;
}

void PortExecutionSession::addConnection(const SDFedgeId& edgeId, std::uint32_t delay) {
  if (_delays.emplace(edgeId, std::make_pair(delay, delay)).second) {
    _tokensLeft += delay;
  }
}

void PortExecutionSession::removeConnection(const SDFedgeId& edgeId) {
  const auto found = _delays.find(edgeId);
  if (found != _delays.end()) {
    _tokensLeft -= found->second.second;
    _delays.erase(found);
  }
}

std::uint32_t PortExecutionSession::getDelayCnt(const SDFedgeId& edgeId) const {
  if (_tokensLeft == 0) {
    return 0;
  }
  const auto found = _delays.find(edgeId);
  return found == _delays.end() ? 0 : found->second.second;
}

void PortExecutionSession::decDelayCnt(const SDFedgeId& edgeId) {
  const auto found = _delays.find(edgeId);
  if (found == _delays.end() || found->second.second == 0) {
    throw std::logic_error("no delay token left on the connection");
  }
  --found->second.second;
  --_tokensLeft;
}

void PortExecutionSession::restoreDelayCnts() {
  _tokensLeft = 0;
  for (auto& entry : _delays) {
    entry.second.second = entry.second.first;
    _tokensLeft += entry.second.first;
  }
}

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin
