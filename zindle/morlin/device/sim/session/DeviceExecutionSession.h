#ifndef MORLIN_DEVICE_SIM_SESSION_DEVICEEXECUTIONSESSION_H
#define MORLIN_DEVICE_SIM_SESSION_DEVICEEXECUTIONSESSION_H

#include <map>
#include <string>
#include <unordered_map>

#include <boost/shared_ptr.hpp>

#include "morlin/model/Variable.h"
#include "morlin/sim/session/VariableSession.h"
#include "plugin/simulation/DeviceCallback.h"

namespace morlin {
namespace device {
namespace model {
class DeviceInstance;
}

namespace sim {
namespace session {

class DeviceExecutionSession;
typedef boost::shared_ptr<DeviceExecutionSession> DeviceExecutionSessionPtr;

/// A device during a run: one variable session per input, output, state and configuration variable
/// of the device instance, and the callback that answers the device's plug-in from them.
///
/// The name maps are filled by the constructor and never change, so plug-in threads may call in
/// at any time; every value access takes the variable session's own mutex. The model variables of
/// inputs, outputs and state variables are never written; configuration variables are the model's.
class DeviceExecutionSession : public ::plugin::simulation::DeviceCallback {
public:
  typedef std::map<std::string, morlin::sim::session::VariableSessionPtr> VariableSessionContainer;

  /// A session without plug-in; the instance must not be null and must outlive the session.
  static DeviceExecutionSessionPtr create(model::DeviceInstance* device);
  ~DeviceExecutionSession() override;
  DeviceExecutionSession(const DeviceExecutionSession&) = delete;
  DeviceExecutionSession& operator=(const DeviceExecutionSession&) = delete;

  // The plug-in's view during a run. A name the device lacks is logged as a Warning; reads then
  // answer an empty value, property changes false, and writes store nothing.
  PLUGIN_SIMULATION_DECLARE_DATA_OPERATIONS
  // History depths: passed to the variable session of that name; an unknown name is ignored.
  void registerInputBufferSize(const char* name, unsigned int size) override;
  void registerOutputBufferSize(const char* name, unsigned int size) override;
  void registerStateVariableBufferSize(const char* name, unsigned int size) override;
  void registerConfigVariableBufferSize(const char* name, unsigned int size) override;
  void deregisterInputBufferSize(const char* name, unsigned int size) override;
  void deregisterOutputBufferSize(const char* name, unsigned int size) override;
  void deregisterStateVariableBufferSize(const char* name, unsigned int size) override;
  void deregisterConfigVariableBufferSize(const char* name, unsigned int size) override;
  /// The folder of the device type's plug-in; valid until the next call or the session's end.
  const char* basePath() const override;
  DeviceCallback* getParent() const override;
  /// True, nothing else.
  bool connect() override;
  /// True, nothing else.
  bool disconnect() override;
  void connected() override;
  void disconnected() override;
  void postMessage(::plugin::plugin::DataRole role, const Variant& value) override;
  // The device instance's answers.
  bool hasActorVariant(const char* name) const override;
  void getActorVariants(char*** names, char*** typeIds, int* count) const override;
  int getActorVariantGlobalUseCount(const char* name) const override;
  bool hasInput(const char* name) const override;
  void getInputs(char*** names, int* count) const override;
  bool hasOutput(const char* name) const override;
  void getOutputs(char*** names, int* count) const override;

  /// The points of a run at which the plug-in device works; nothing in a session without plug-in.
  virtual void start();
  virtual void stop();
  virtual void read();
  virtual void write();

  /// Null when the respective map holds no session of that name.
  morlin::sim::session::VariableSessionPtr getInputSession(const std::string& name) const;
  morlin::sim::session::VariableSessionPtr getOutputSession(const std::string& name) const;
  morlin::sim::session::VariableSessionPtr getStateVariableSession(const std::string& name) const;
  morlin::sim::session::VariableSessionPtr getConfigVariableSession(const std::string& name) const;
  /// The first session of the variable's name among inputs, outputs, state and configuration
  /// variables, in this order; null when none.
  morlin::sim::session::VariableSessionPtr getVariableSession(const morlin::model::Variable* variable) const;

  /// The newest value of the variable's session into `value`; false, with `value` untouched, when
  /// the device has no session of that name.
  bool read(const morlin::model::Variable* variable, tyk::core::variant::Variant& value) const;
  /// Appends the value to the variable's session; false when the device has none of that name.
  bool write(const morlin::model::Variable* variable, const tyk::core::variant::Variant& value);

  /// Hands the values of every input, output and state variable session written since the last
  /// poll to the model variables' observers (VALUE_HISTORY). Configuration sessions are not polled.
  void pollHistory();

  model::DeviceInstance* getDeviceInstance() const { return _deviceInstance; }

protected:
  explicit DeviceExecutionSession(model::DeviceInstance* device);

private:
  /// The first of the input, output, state and configuration sessions named as the variable.
  morlin::sim::session::VariableSessionPtr findByName(const morlin::model::Variable* variable) const;

  VariableSessionContainer _configVariableSessions;
  VariableSessionContainer _inputSessions;
  VariableSessionContainer _outputSessions;
  VariableSessionContainer _stateVariableSessions;
  /// The session each of the instance's variables finds by its name, looked up by the variable
  /// itself: an editor's write during a run names the variable, and searching the four name maps
  /// cost more than the write.
  std::unordered_map<const morlin::model::Variable*, morlin::sim::session::VariableSessionPtr> _byVariable;
  model::DeviceInstance* _deviceInstance;
  mutable std::string _basePath;
};

} // namespace session
} // namespace sim
} // namespace device
} // namespace morlin

#endif
