#include "morlin/sdf/sim/session/PortExecutionSession.h"

#include <stdexcept>

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

PortExecutionSessionPtr PortExecutionSession::create(const boost::shared_ptr<Port>& port, std::uint32_t delay,
                                                     const tyk::core::variant::Variant& initialValue) {
  PortExecutionSessionPtr session(new PortExecutionSession(port->getSize(), delay));
  session->reset(initialValue);
  return session;
}

PortExecutionSession::PortExecutionSession(std::uint32_t size, std::uint32_t delay)
    : util::RingBuffer<tyk::core::variant::Variant>(size), _delayCnt(delay) {}

void PortExecutionSession::reset(const tyk::core::variant::Variant& value) {
  clear();
  for (std::uint32_t i = 0; i < getSize(); ++i) {
    push(value);
  }
}

void PortExecutionSession::decDelayCnt() {
  if (_delayCnt == 0) {
    throw std::logic_error("_delayCnt > 0");
  }
  --_delayCnt;
}

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin
