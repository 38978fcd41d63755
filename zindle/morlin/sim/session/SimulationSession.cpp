/*
 * Decides which devices and diagrams of a project get a session, and fills the tree with them.
 * Both add methods refuse null, answer a session already entered, and otherwise build one and pass
 * it to the base class to enter. create() runs them over the devices first, then the diagrams.
 */
#include "morlin/sim/session/SimulationSession.h"

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/sim/session/DeviceSimulationSession.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/sim/session/SimulationSession.h"

namespace morlin {
namespace sim {
namespace session {

SimulationSessionPtr SimulationSession::create(const model::ProjectPtr& project) {
  const SimulationSessionPtr session(new SimulationSession(project));
  session->attach();
  if (!project) {
    return session;
  }
  // Sessions are kept in order of entry, so this walk sets the order in which readDevices() and
  // writeDevices() visit them.
  for (auto it = project->getDeviceInstancesBeginInOrder(); it != project->getDeviceInstancesEndInOrder();
       ++it) {
    session->addDeviceExecutionSession(model::Project::deviceInstanceFromIterator(it));
  }
  for (auto it = project->getSDFModelsBegin(); it != project->getSDFModelsEnd(); ++it) {
    session->addSDFSession(model::Project::sdfModelFromIterator(it));
  }
  return session;
}

SimulationSession::SimulationSession(const model::ProjectPtr& project) : ExecutionSession(project) {}

// Detaching must happen here: once this body ends, the add overrides can no longer be reached by a
// notification.
SimulationSession::~SimulationSession() { detachFromProject(); }

ExecutionSession::DeviceExecutionSessionPtr
SimulationSession::addDeviceExecutionSession(const DeviceInstancePtr& device) {
  if (!device) {
    return DeviceExecutionSessionPtr();
  }
  if (const DeviceExecutionSessionPtr existing = getDeviceExecutionSession(device)) {
    return existing;
  }
  const auto type = device->deviceType();
  const auto connection = device->connection();
  if (!connection || !type || type->isGeneric()) {
    return DeviceExecutionSessionPtr();
  }
  // Another thread may have entered a session since the look-up; that one is then answered
  // instead.
  return enterDeviceExecutionSession(device,
                                     device::sim::session::DeviceSimulationSession::create(connection.get()));
}

ExecutionSession::SDFSessionPtr SimulationSession::addSDFSession(const SDFModelPtr& diagram) {
  if (!diagram) {
    return SDFSessionPtr();
  }
  if (const SDFSessionPtr existing = getSDFSession(diagram)) {
    return existing;
  }
  // The session is built before entry, so a throw leaves the map unchanged.
  return enterSDFSession(diagram, sdf::sim::session::SimulationSession::create(diagram, this));
}

} // namespace session
} // namespace sim
} // namespace morlin
