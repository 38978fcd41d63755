#ifndef MORLIN_SDF_SIM_SESSION_PORTEXECUTIONSESSION_H
#define MORLIN_SDF_SIM_SESSION_PORTEXECUTIONSESSION_H

#include <cstdint>
#include <map>
#include <utility>

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/model/SDFedgeBundle.h"
#include "morlin/sdf/sched/Port.h"
#include "tessil/RingBuffer.h"
#include "tessil/thread/CacheLineAllocated.h"
#include "tyk/core/variant/Variant.h"

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

class PortExecutionSession;
typedef boost::shared_ptr<PortExecutionSession> PortExecutionSessionPtr;

/// The buffer of one port during a run: a ring as long as the port, kept full, whose top is the
/// newest value the producer pushed. Every connection that the port serves keeps its own initial
/// delay tokens, so each consumer of a shared output consumes its own.
///
/// Only the execution thread and edits made under the diagram's exclusive lock touch a buffer, the
/// way they touch the diagram session's table of buffers: the diagram's lock orders every use, and
/// the ring has no mutex of its own. A buffer starts on a cache line, and what a firing reads of a
/// one-value buffer lies on that line.
class alignas(64) PortExecutionSession : public util::RingBuffer<tyk::core::variant::Variant, util::NoMutex>,
                                         public util::CacheLineAllocated {
public:
  static PortExecutionSessionPtr create(const boost::shared_ptr<Port>& port,
                                        const tyk::core::variant::Variant& initialValue);

  /// Empties the ring and fills every slot with the value (one change stamp throughout).
  void reset(const tyk::core::variant::Variant& value);

  /// Drops the oldest value and pushes the new one, which becomes the top.
  void replace(const tyk::core::variant::Variant& value) { popPush(value); }
  /// The top while the buffer is full, as the engine keeps it: the newest value pushed, neither
  /// copied nor locked; null while the buffer is not full.
  const tyk::core::variant::Variant* newest() const { return newestInPlace(); }

  /// Enters a connection with its initial delay tokens; a connection entered already keeps its
  /// count.
  void addConnection(const SDFedgeId& edgeId, std::uint32_t delay);
  void removeConnection(const SDFedgeId& edgeId);
  std::size_t getNumConnections() const { return _delays.size(); }

  /// The connection's tokens not yet consumed; 0 for a connection the buffer does not serve.
  std::uint32_t getDelayCnt(const SDFedgeId& edgeId) const {
    return _tokensLeft == 0 ? 0 : delayCntOf(edgeId);
  }
  /// Consumes one of the connection's tokens; throws std::logic_error when none is left.
  void decDelayCnt(const SDFedgeId& edgeId);
  /// Every connection gets its initial tokens back.
  void restoreDelayCnts();

private:
  explicit PortExecutionSession(std::uint32_t size);
  /// getDelayCnt() of a buffer with tokens left: looked up.
  std::uint32_t delayCntOf(const SDFedgeId& edgeId) const;

  // What a firing reads comes first, beside the ring.
  /// The tokens left on all connections together, so that a buffer without any needs no look-up.
  std::uint64_t _tokensLeft = 0;
  /// Per connection: initial tokens, tokens left.
  std::map<SDFedgeId, std::pair<std::uint32_t, std::uint32_t>> _delays;
};

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin

#endif
