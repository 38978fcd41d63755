/*
 * Builds a session in two steps, construction and then entry of the unit sessions, and gives the
 * base class the function that makes a missing one.
 */
#include "morlin/sdf/sim/session/DebuggingSession.h"

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

DebuggingSessionPtr DebuggingSession::create(const ModelPtr& model, ProjectSession* projectSession) {
  DebuggingSessionPtr session(new DebuggingSession(model, projectSession));
  // Not done in a constructor: the virtual addActorExecutionSession it calls is pure in the base
  // class and would not reach this override there.
  session->addActorExecutionSessions();
  return session;
}

DebuggingSession::DebuggingSession(const ModelPtr& model, ProjectSession* projectSession)
    : ExecutionSession(model, projectSession) {}

DebuggingSession::~DebuggingSession() {}

ActorExecutionSessionPtr DebuggingSession::addActorExecutionSession(const ActorPtr& actor) {
  return findOrEnterActorExecutionSession(
      actor, [this, &actor] { return ActorExecutionSession::create(actor, this, deviceSessionOf(actor)); });
}

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin
