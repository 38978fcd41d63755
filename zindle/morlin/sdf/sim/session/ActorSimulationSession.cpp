/*
 * Builds the session of a unit that runs through a plug-in, and passes the run's start, stop and
 * cleanup on to the plug-in's unit object. The unit type is looked up once and settles both which
 * plug-in is used and whether the unit can do without one. Loading then hands the unit object to
 * the base class, whose step() runs it, and fixes the firing kind that isStepRequired() goes by.
 * Each call into the plug-in made here, except the question about its behavior, runs with the unit
 * marked busy.
 */
#include "morlin/sdf/sim/session/ActorSimulationSession.h"

#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/ActorTypeInfo.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "plugin/simulation/PluginException.h"
#include "tessil/Exception.h"

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

namespace {

// A null type or one without info gives a null pointer, because this runs in the constructor's
// initializers, before anything has checked the type.
boost::shared_ptr<util::PluginInfo> pluginInfoOf(const ActorTypePtr& type) {
  return type && type->info() ? type->info()->getPluginInfo() : boost::shared_ptr<util::PluginInfo>();
}

util::XmlString xmlIdOf(const ActorTypePtr& type) { return type ? type->getXmlId() : util::XmlString(); }

typedef morlin::sim::session::ExecutionSession::BusyUnit Busy;

} // namespace

ActorSimulationSessionPtr ActorSimulationSession::create(const ActorPtr& unit,
                                                         ExecutionSession* diagramSession,
                                                         const DeviceSessionPtr& deviceSession) {
  const ActorTypePtr type = ActorTypeRegistry::singleton()->getType(unit->getTypeId());
  ActorSimulationSessionPtr session(new ActorSimulationSession(unit, diagramSession, deviceSession, type));
  // Loading waits until the session is fully built, since the plug-in receives its delegate. If
  // loading throws, the shared pointer already owns the session and frees it.
  session->loadPlugin();
  return session;
}

// A null type counts as needing a plug-in, so without an interface loadPlugin() throws instead of
// leaving a unit that silently does nothing.
ActorSimulationSession::ActorSimulationSession(const ActorPtr& unit, ExecutionSession* diagramSession,
                                               const DeviceSessionPtr& deviceSession,
                                               const ActorTypePtr& type)
    : ActorExecutionSession(unit, diagramSession, deviceSession),
      util::Plugin<::plugin::simulation::Interface, ::plugin::simulation::Unit, util::Destroy>(
          xmlIdOf(type), pluginInfoOf(type), "pluginSimulationInterface", "simulation"),
      _needsPlugin(!(type && ActorType::isInterfaceOrGlobalVariable(*type))) {
  if (!_needsPlugin) {
    setFiring(FIRE_ALWAYS);
  }
}

ActorSimulationSession::~ActorSimulationSession() {}

void ActorSimulationSession::loadPlugin() {
  const std::string typeId = _typeName.toStdString();
  const auto unitLead = [this](const std::string& type) {
    return "Unit \"" + getActor()->getName().toStdString() + "\" of type \"" + type + "\": ";
  };
  if (_interface) {
    // A block that refuses its values says why; the run's error names the unit as well.
    try {
      // A script block runs its script's top level here.
      Busy busy(runSession(), getActor().get());
      _plugin = _interface->loadUnit(typeId.c_str(), unitDelegate());
      setSteppedUnit(_plugin);
    } catch (const ::plugin::simulation::PluginException& e) {
      // Rethrown as the same type, so a caller can still tell a plug-in's refusal from other
      // failures, which become util::Exception.
      throw ::plugin::simulation::PluginException((unitLead(typeId) + e.what()).c_str());
    } catch (const std::exception& e) {
      throw util::Exception(unitLead(typeId) + e.what());
    }
    if (!_plugin) {
      throw util::Exception(TYK_MESSAGE("morlin::sdf::sim::session::ActorSimulationSession",
                                        "Failed to create plugin for \"%1\"!")
                                .arg(typeId));
    }
    // A unit that needs no plug-in fires in every step whatever its plug-in says.
    if (_needsPlugin) {
      // Asked once: any behavior other than STEP_EVERY_CYCLE means firing on a request or a
      // changed input.
      setFiring(_plugin->behavior() == ::plugin::simulation::STEP_EVERY_CYCLE ? FIRE_EVERY_CYCLE
                                                                              : FIRE_ON_CHANGE);
    }
  } else if (_needsPlugin) {
    throw util::Exception(TYK_MESSAGE("morlin::sdf::sim::session::ActorSimulationSession",
                                      "No plugins have been defined for \"%1\"!")
                              .arg(typeId));
  }
}

void ActorSimulationSession::start() {
  if (_plugin) {
    Busy busy(runSession(), getActor().get());
    _plugin->start();
  }
}

void ActorSimulationSession::stop() {
  if (_plugin) {
    Busy busy(runSession(), getActor().get());
    _plugin->stop();
  }
}

// The unit object stays set afterwards, so getUnit() still returns it.
void ActorSimulationSession::cleanup() {
  if (_plugin) {
    Busy busy(runSession(), getActor().get());
    _plugin->cleanup();
  }
}

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin
