/*
 * Builds a diagram session whose unit sessions are of the simulation kind, by supplying the
 * factory that the base class's find-or-enter look-up takes.
 */
#include "morlin/sdf/sim/session/SimulationSession.h"

#include "morlin/sdf/sim/session/ActorSimulationSession.h"

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

SimulationSessionPtr SimulationSession::create(const ModelPtr& model, ProjectSession* projectSession) {
  SimulationSessionPtr session(new SimulationSession(model, projectSession));
  // Done after construction: while the base constructor runs, a virtual call would not yet reach
  // this class's addActorExecutionSession.
  session->addActorExecutionSessions();
  return session;
}

SimulationSession::SimulationSession(const ModelPtr& model, ProjectSession* projectSession)
    : ExecutionSession(model, projectSession) {}

SimulationSession::~SimulationSession() {}

ActorExecutionSessionPtr SimulationSession::addActorExecutionSession(const ActorPtr& actor) {
  // The lambda holds the actor by reference, so it may not outlive this call.
  return findOrEnterActorExecutionSession(
      actor, [this, &actor] { return ActorSimulationSession::create(actor, this, deviceSessionOf(actor)); });
}

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin
