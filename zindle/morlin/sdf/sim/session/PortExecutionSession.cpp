/*
 * Keeps a port's ring full and counts the delay tokens that each connection has yet to consume.
 * Creation fills the ring to the port's size, and later replacements drop one value for each one
 * pushed. Entering, removing, consuming and restoring change the per-connection counts together
 * with their total; the two must agree, because a total of 0 makes the token query skip the map.
 */
#include "morlin/sdf/sim/session/PortExecutionSession.h"

#include <stdexcept>

#include "tyk/core/MessageHolder.h"

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

// A firing reads the ring of a one-value buffer, its value and the count of tokens left: one cache
// line, with the ring's inline slot.
static_assert(sizeof(util::RingBuffer<tyk::core::variant::Variant, util::NoMutex>) + sizeof(std::uint64_t) <=
                  64,
              "what a firing reads of a buffer lies on its first cache line");

PortExecutionSessionPtr PortExecutionSession::create(const boost::shared_ptr<Port>& port,
                                                     const tyk::core::variant::Variant& initialValue) {
  PortExecutionSessionPtr session(new PortExecutionSession(port->getSize()));
  session->reset(initialValue);
  return session;
}

PortExecutionSession::PortExecutionSession(std::uint32_t size) : RingBuffer(size) {}

void PortExecutionSession::reset(const tyk::core::variant::Variant& value) {
  clear();
  for (std::uint32_t i = 0; i < getSize(); ++i) {
    push(value);
  }
}

void PortExecutionSession::addConnection(const SDFedgeId& edgeId, std::uint32_t delay) {
  // The pair starts as initial tokens and tokens left, both equal to the delay. For an edge
  // already entered, emplace changes nothing, so the total must not grow either.
  if (_delays.emplace(edgeId, std::make_pair(delay, delay)).second) {
    _tokensLeft += delay;
  }
}

void PortExecutionSession::removeConnection(const SDFedgeId& edgeId) {
  const auto found = _delays.find(edgeId);
  if (found != _delays.end()) {
    // Only the unconsumed tokens are still in the total: with 3 initial tokens and 1 consumed, 2
    // are taken off.
    _tokensLeft -= found->second.second;
    _delays.erase(found);
  }
}

std::uint32_t PortExecutionSession::delayCntOf(const SDFedgeId& edgeId) const {
  const auto found = _delays.find(edgeId);
  return found == _delays.end() ? 0 : found->second.second;
}

void PortExecutionSession::decDelayCnt(const SDFedgeId& edgeId) {
  const auto found = _delays.find(edgeId);
  if (found == _delays.end() || found->second.second == 0) {
    throw tyk::core::WithMessage<std::logic_error>(TYK_MESSAGE(
        "morlin::sdf::sim::session::PortExecutionSession", "no delay token left on the connection"));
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
