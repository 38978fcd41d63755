#ifndef MORLIN_SDF_SIM_SESSION_ACTORSIMULATIONSESSION_H
#define MORLIN_SDF_SIM_SESSION_ACTORSIMULATIONSESSION_H

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/sim/session/ActorExecutionSession.h"
#include "plugin/simulation/Interface.h"
#include "plugin/simulation/Unit.h"
#include "tessil/pluginloader/Plugin.h"

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

class ActorSimulationSession;
typedef boost::shared_ptr<ActorSimulationSession> ActorSimulationSessionPtr;

/// A unit session that drives the unit's run-time plug-in: the library "lib" + name + ".so" that
/// the unit description names for the kind "simulation", found in the description's folder and
/// then in the global search path. Global-variable readers and writers and the interface units
/// need no plug-in; the engine serves them and they fire in every step.
class ActorSimulationSession
    : public ActorExecutionSession,
      public util::Plugin<::plugin::simulation::Interface, ::plugin::simulation::Unit, util::Destroy> {
public:
  /// Loads the plug-in and creates the unit object; throws util::Exception when the unit needs a
  /// plug-in and gets none ("No plugins have been defined for ...", "Failed to create plugin
  /// for ...").
  static ActorSimulationSessionPtr create(const ActorPtr& unit, ExecutionSession* diagramSession,
                                          const DeviceSessionPtr& deviceSession);
  ~ActorSimulationSession() override;

  void start() override;
  void stop() override;
  void cleanup() override;
  void loadPlugin() override;

  bool needsPlugin() const { return _needsPlugin; }
  /// The unit object; null for units without plug-in.
  ::plugin::simulation::Unit* getUnit() const { return _plugin; }

private:
  ActorSimulationSession(const ActorPtr& unit, ExecutionSession* diagramSession,
                         const DeviceSessionPtr& deviceSession, const ActorTypePtr& type);

  // Decided once from the unit type when the session is built, not at every firing.
  bool _needsPlugin;
};

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin

#endif
