#ifndef MORLIN_SDF_SIM_SESSION_PORTEXECUTIONSESSION_H
#define MORLIN_SDF_SIM_SESSION_PORTEXECUTIONSESSION_H

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/sched/Port.h"
#include "tessil/RingBuffer.h"
#include "tyk/core/variant/Variant.h"

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

class PortExecutionSession;
typedef boost::shared_ptr<PortExecutionSession> PortExecutionSessionPtr;

/// The buffer of one port during a run: a ring as long as the port, kept full, whose top is the
/// newest value the producer pushed, and the initial delay tokens of its connection not yet
/// consumed.
class PortExecutionSession : public util::RingBuffer<tyk::core::variant::Variant> {
public:
  static PortExecutionSessionPtr create(const boost::shared_ptr<Port>& port, std::uint32_t delay,
                                        const tyk::core::variant::Variant& initialValue);

  /// Empties the ring and fills every slot with the value (one change stamp throughout).
  void reset(const tyk::core::variant::Variant& value);
  std::uint32_t getDelayCnt() const { return _delayCnt; }
  /// Consumes one delay token; throws std::logic_error when none is left.
  void decDelayCnt();

private:
  PortExecutionSession(std::uint32_t size, std::uint32_t delay);

  std::uint32_t _delayCnt;
};

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin

#endif
