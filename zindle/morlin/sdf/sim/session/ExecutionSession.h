#ifndef MORLIN_SDF_SIM_SESSION_EXECUTIONSESSION_H
#define MORLIN_SDF_SIM_SESSION_EXECUTIONSESSION_H

#include <cstdint>
#include <map>

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/gen/session/PortMappingSession.h"
#include "morlin/sdf/sched/Port.h"
#include "morlin/sdf/sim/session/PortExecutionSession.h"

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

/// The run-time state of one diagram: its connection buffers, one per port, and the port mapping
/// that tells which buffer serves which connection. Unit sessions read the buffers to judge
/// whether their inputs changed.
// NEEDS: the unit sessions of the diagram, its reads, writes, polls and reset, the port allocation
// at construction and the live edits arrive with the diagram passes.
class ExecutionSession {
public:
  ExecutionSession();
  virtual ~ExecutionSession();
  ExecutionSession(const ExecutionSession&) = delete;
  ExecutionSession& operator=(const ExecutionSession&) = delete;

  /// The port's buffer; a new one (delay tokens and every slot the initial value) when the port
  /// has none yet, else the existing one unchanged.
  PortExecutionSessionPtr addPortExecutionSession(const boost::shared_ptr<Port>& port, std::uint32_t delay,
                                                  const tyk::core::variant::Variant& initialValue);
  void removePortExecutionSession(const boost::shared_ptr<Port>& port);
  /// Null when the port has no buffer.
  PortExecutionSessionPtr getPortExecutionSession(const boost::shared_ptr<Port>& port) const;

  const boost::shared_ptr<morlin::sdf::gen::session::PortMappingSession>& getPortMappingSession() const {
    return _portMapping;
  }

private:
  std::map<boost::shared_ptr<Port>, PortExecutionSessionPtr> _portSessions;
  boost::shared_ptr<morlin::sdf::gen::session::PortMappingSession> _portMapping;
};

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin

#endif
