#ifndef MORLIN_SIM_SESSION_EXECUTIONSESSION_H
#define MORLIN_SIM_SESSION_EXECUTIONSESSION_H

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "morlin/model/Project.h"
#include "morlin/observer/DataRole.h"
#include "morlin/sdf/sim/session/CycleFigures.h"
#include "morlin/sim/session/VariableSession.h"
#include "morlin/device/sim/session/DeviceExecutionSession.h"
#include "plugin/simulation/RunInterruption.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/thread/XTime.h"

namespace morlin {
namespace sdf {
class Actor;
class Model;
namespace sim {
namespace session {
class ExecutionSession;
}
} // namespace sim
} // namespace sdf

namespace sim {

class ExecutionState;

namespace session {

class ExecutionSession;
typedef boost::shared_ptr<ExecutionSession> ExecutionSessionPtr;

/// The root of a run's session tree: one session per device instance that has a run-time plug-in,
/// one per diagram and one value session per global variable of the project. It keeps that set in
/// step with edits of the project while the program runs, routes reads and writes of any variable
/// to the session that owns it, and polls every value history for the threads that show values.
///
/// The execution thread looks sessions up at every step while the editing thread may add and
/// remove them, so the maps are guarded by a mutex of the root's own; a look-up hands out a shared
/// owner, and a session removed during the run is kept until the tree goes, so that its plug-in
/// objects are never destroyed under a step that still uses them.
class ExecutionSession : public observer::Observable,
                         public observer::Observer,
                         public util::SharedForThisEnabled<ExecutionSession> {
public:
  typedef boost::shared_ptr<device::model::DeviceInstance> DeviceInstancePtr;
  typedef device::sim::session::DeviceExecutionSessionPtr DeviceExecutionSessionPtr;
  typedef boost::shared_ptr<sdf::Model> SDFModelPtr;
  typedef boost::shared_ptr<sdf::sim::session::ExecutionSession> SDFSessionPtr;
  typedef std::map<model::VariablePtr, VariableSessionPtr> GlobalVariableSessionContainer;
  /// Devices and diagrams by address, each with its owner, so that a bare pointer finds them too.
  typedef std::map<const device::model::DeviceInstance*,
                   std::pair<DeviceInstancePtr, DeviceExecutionSessionPtr>>
      DeviceSessionContainer;
  typedef std::map<const sdf::Model*, std::pair<SDFModelPtr, SDFSessionPtr>> SDFSessionContainer;

  /// A root that serves the project's global variables only and makes no device or diagram
  /// session: for running a diagram session made by hand.
  static ExecutionSessionPtr create(const model::ProjectPtr& project);
  ~ExecutionSession() override;
  ExecutionSession(const ExecutionSession&) = delete;
  ExecutionSession& operator=(const ExecutionSession&) = delete;

  /// The device's session, made when it has none and gets one; null when it gets none.
  virtual DeviceExecutionSessionPtr addDeviceExecutionSession(const DeviceInstancePtr& device) = 0;
  /// The diagram's session, made (its units' plug-ins loaded) when it has none.
  virtual SDFSessionPtr addSDFSession(const SDFModelPtr& diagram) = 0;

  /// Null when the device has no session.
  DeviceExecutionSessionPtr getDeviceExecutionSession(const device::model::DeviceInstance* device) const;
  DeviceExecutionSessionPtr getDeviceExecutionSession(const DeviceInstancePtr& device) const {
    return getDeviceExecutionSession(device.get());
  }
  void removeDeviceExecutionSession(const DeviceInstancePtr& device);
  /// The devices that have a session with their sessions, in the project's device order.
  std::vector<std::pair<DeviceInstancePtr, DeviceExecutionSessionPtr>> getDeviceExecutionSessions() const;

  /// The variable's session, a new one (starting with the variable's value) when it has none; null
  /// for a null variable.
  VariableSessionPtr addGlobalVariableSession(const model::VariablePtr& variable);
  void removeGlobalVariableSession(const model::VariablePtr& variable);
  /// Null when the variable has no session.
  VariableSessionPtr getGlobalVariableSession(const model::VariablePtr& variable) const;

  /// Null when the diagram has no session.
  SDFSessionPtr getSDFSession(const SDFModelPtr& diagram) const;
  SDFSessionPtr getSDFSession(const sdf::Model* diagram) const;
  /// The session of the diagram whose unit holds the variable (a connector or a state variable);
  /// null for any other variable.
  SDFSessionPtr getSDFSession(const model::VariablePtr& variable) const;
  void removeSDFSession(const SDFModelPtr& diagram);
  /// The diagrams with their sessions, in map order.
  std::vector<std::pair<SDFModelPtr, SDFSessionPtr>> getSDFSessions() const;
  /// The cycle figures of every diagram that made at least one step in this run, by name; any
  /// thread may ask, during the run and after it.
  std::vector<sdf::sim::session::DiagramCycles> cycleFigures() const;

  /// Every device session reads its device's newest inputs, in the project's device order. The
  /// diagram step calls it on the execution thread before the units fire.
  void readDevices();
  /// Every device session passes what was written into it on to its device, in the same order.
  /// The diagram step calls it after the units fired.
  void writeDevices();

  /// The start of the devices' run: answers the sessions to start, in the project's device order.
  /// From now on the session of a device removed from the tree is kept until it is stopped.
  std::vector<DeviceExecutionSessionPtr> beginDeviceRun();
  /// Stops the sessions of the devices removed since the run began and not stopped yet, each once;
  /// an error is logged and the others are still stopped. readDevices() calls it, so that a
  /// removal during a run stops its device on the execution thread at the next step.
  void stopRemovedDevices();
  /// The end of the devices' run: answers the sessions still to stop, the removed ones not
  /// stopped yet followed by those of the tree, each once; later removals are no longer kept.
  std::vector<DeviceExecutionSessionPtr> endDeviceRun();

  /// Polls every device session, every diagram session and every global-variable session, then
  /// notifies HISTORY_POLLED exactly once, also when nothing changed.
  void pollHistory();

  /// The run-time value of a variable of the device (when one is given), of a diagram's unit or of
  /// a global variable. False, with `value` unchanged, for a variable no session holds.
  bool read(const model::VariablePtr& variable, tyk::core::variant::Variant& value,
            const device::model::DeviceInstance* device = nullptr) const;
  /// Writes into the session that holds the variable; false when none does.
  virtual bool write(const model::VariablePtr& variable, const tyk::core::variant::Variant& value,
                     const device::model::DeviceInstance* device = nullptr);
  /// The model variable's own property; always true.
  bool getProperty(const model::VariablePtr& variable, const std::string& name,
                   tyk::core::variant::Variant& value,
                   const device::model::DeviceInstance* device = nullptr) const;
  /// The model variable's answer to setting its property.
  bool setProperty(const model::VariablePtr& variable, const std::string& name,
                   const tyk::core::variant::Variant& value,
                   const device::model::DeviceInstance* device = nullptr);

  /// Follows global variables, devices and diagrams added to or removed from the project, and
  /// hands the session to GUI bridges attached to a device or diagram during the run.
  void on_notify(const observer::DataRole& role, const observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

  const model::ProjectPtr& getProject() const { return _project; }

  /// The run state of the run this tree serves, so that a step's sleep ends when the run is
  /// terminated and the units' run interruption is requested; null (the default) outside a run.
  /// The execution sets it for the time of its run.
  void setRunState(const ExecutionState* state);
  /// Requested when the run state set above becomes terminated; cleared by setRunState.
  plugin::simulation::RunInterruption& runInterruption() { return _interruption; }
  /// Sleeps until `deadline`, an absolute point of the monotonic clock (util::XTime::steadyNow());
  /// ends early when the run state becomes terminated. False when the termination ended it.
  bool sleepUntil(const util::XTime& deadline) const { return sleepUntil(deadline, _runState.load()); }
  /// The same with a given run state; without one (null) the sleep always lasts until the deadline.
  static bool sleepUntil(const util::XTime& deadline, const ExecutionState* state);

  /// The unit whose plug-in runs one of its operations on the execution thread now, null between
  /// them; set by that thread. A front end names it when the run does not end.
  void setBusyUnit(const sdf::Actor* unit) { _busyUnit.store(unit, std::memory_order_relaxed); }
  /// Its name; empty when no unit is busy. Any thread.
  std::string busyUnitName() const;
  /// Marks the unit as the run's busy one for as long as it lives; a null run marks nothing.
  class BusyUnit {
  public:
    BusyUnit(ExecutionSession* run, const sdf::Actor* unit) : _run(run) {
      if (_run) {
        _run->setBusyUnit(unit);
      }
    }
    ~BusyUnit() {
      if (_run) {
        _run->setBusyUnit(nullptr);
      }
    }
    BusyUnit(const BusyUnit&) = delete;
    BusyUnit& operator=(const BusyUnit&) = delete;

  private:
    ExecutionSession* _run;
  };

protected:
  /// Keeps the project; attach() does the rest once the object is whole.
  explicit ExecutionSession(const model::ProjectPtr& project);
  /// Observes the project and makes the session of every global variable. Called by the factories
  /// right after construction: an edit made on another thread meanwhile then reaches a whole object
  /// and is not missed.
  void attach();

  /// Enters a device's new session, unless another thread entered one first; answers the session
  /// in the map and observes GUI_DELEGATE_CHANGED on the device when the new one was entered.
  DeviceExecutionSessionPtr enterDeviceExecutionSession(const DeviceInstancePtr& device,
                                                        const DeviceExecutionSessionPtr& session);
  /// The same for a diagram's session.
  SDFSessionPtr enterSDFSession(const SDFModelPtr& diagram, const SDFSessionPtr& session);

  /// Stops observing the project; a derived destructor calls it before its members go.
  void detachFromProject();

private:
  /// Keeps a removed session until the tree goes. Called with the mutex held.
  template <typename T> void retire(const boost::shared_ptr<T>& session);

  model::ProjectPtr _project;
  mutable std::mutex _mutex;
  GlobalVariableSessionContainer _globalVariableSessions;
  DeviceSessionContainer _deviceSessions;
  /// The devices with a session in the order they were entered: the project's device order.
  std::vector<std::pair<DeviceInstancePtr, DeviceExecutionSessionPtr>> _deviceOrder;
  /// What the steps read and write: a copy of the sessions of `_deviceOrder`, replaced (never
  /// changed) on every edit, so that a step walks it without holding the mutex.
  boost::shared_ptr<const std::vector<DeviceExecutionSessionPtr>> _stepDevices;
  SDFSessionContainer _sdfSessions;
  std::vector<boost::shared_ptr<void>> _retired;
  /// Between beginDeviceRun() and endDeviceRun(): the devices' sessions are started.
  bool _devicesRunning = false;
  /// Sessions of devices removed while the devices run, not stopped yet.
  std::vector<DeviceExecutionSessionPtr> _removedRunning;
  bool _detached = false;
  std::atomic<const ExecutionState*> _runState{nullptr};
  plugin::simulation::RunInterruption _interruption;
  std::atomic<const sdf::Actor*> _busyUnit{nullptr};
};

} // namespace session
} // namespace sim
} // namespace morlin

#endif
