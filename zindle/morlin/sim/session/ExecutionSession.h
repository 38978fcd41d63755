#ifndef MORLIN_SIM_SESSION_EXECUTIONSESSION_H
#define MORLIN_SIM_SESSION_EXECUTIONSESSION_H

#include <map>

#include <boost/shared_ptr.hpp>

#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Project.h"
#include "morlin/observer/DataRole.h"
#include "morlin/sim/session/VariableSession.h"
#include "plugin/simulation/DeviceCallback.h"
#include "tessil/SharedForThisEnabled.h"

namespace morlin {
namespace device {
namespace model {
class DeviceInstance;
}
} // namespace device

namespace sim {
namespace session {

class ExecutionSession;
typedef boost::shared_ptr<ExecutionSession> ExecutionSessionPtr;

/// The root of a run's session tree: the value session of every global variable of the project,
/// through which global-variable units and front ends read and write them during the run.
// NEEDS: the device sessions, the diagram sessions, the routing of reads and writes, the polling
// and the keeping in step with project edits arrive with the project's run.
class ExecutionSession : public observer::Observable,
                         public observer::Observer,
                         public util::SharedForThisEnabled<ExecutionSession> {
public:
  typedef std::map<model::VariablePtr, VariableSessionPtr> GlobalVariableSessionContainer;
  typedef boost::shared_ptr<plugin::simulation::DeviceCallback> DeviceSessionPtr;

  /// A session with a value session for every global variable of the project.
  static ExecutionSessionPtr create(const model::ProjectPtr& project);
  ~ExecutionSession() override;
  ExecutionSession(const ExecutionSession&) = delete;
  ExecutionSession& operator=(const ExecutionSession&) = delete;

  /// The variable's session, a new one (starting with the variable's value) when it has none; null
  /// for a null variable.
  VariableSessionPtr addGlobalVariableSession(const model::VariablePtr& variable);
  void removeGlobalVariableSession(const model::VariablePtr& variable);
  /// Null when the variable has no session.
  VariableSessionPtr getGlobalVariableSession(const model::VariablePtr& variable) const;

  /// The run-time session of a device instance; null while devices do not run.
  DeviceSessionPtr getDeviceExecutionSession(const device::model::DeviceInstance* device) const;

  void on_notify(const observer::DataRole& role, const observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

  const model::ProjectPtr& getProject() const { return _project; }

protected:
  explicit ExecutionSession(const model::ProjectPtr& project);

private:
  model::ProjectPtr _project;
  GlobalVariableSessionContainer _globalVariableSessions;
};

} // namespace session
} // namespace sim
} // namespace morlin

#endif
