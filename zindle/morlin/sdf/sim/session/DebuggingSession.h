#ifndef MORLIN_SDF_SIM_SESSION_DEBUGGINGSESSION_H
#define MORLIN_SDF_SIM_SESSION_DEBUGGINGSESSION_H

#include "morlin/sdf/sim/session/ExecutionSession.h"

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

class DebuggingSession;
typedef boost::shared_ptr<DebuggingSession> DebuggingSessionPtr;

/// A diagram session whose unit sessions host no plug-ins: values travel through the buffers and
/// value sessions as in a run, but firing a unit runs no behaviour.
class DebuggingSession : public ExecutionSession {
public:
  /// A session with a unit session for every unit of the diagram (none for a null diagram).

  static DebuggingSessionPtr create(const ModelPtr& model, ProjectSession* projectSession);
  ~DebuggingSession() override;

  ActorExecutionSessionPtr addActorExecutionSession(const ActorPtr& actor) override;

private:
  DebuggingSession(const ModelPtr& model, ProjectSession* projectSession);
};

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin

#endif
