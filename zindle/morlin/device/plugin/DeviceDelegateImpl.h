#ifndef MORLIN_DEVICE_PLUGIN_DEVICEDELEGATEIMPL_H
#define MORLIN_DEVICE_PLUGIN_DEVICEDELEGATEIMPL_H

#include <set>
#include <unordered_map>

#include <boost/shared_ptr.hpp>
#include <boost/thread/recursive_mutex.hpp>

// The framework headers that name the plug-in contract as "plugin::" come before this folder's
// namespace morlin::device::plugin opens, which would otherwise hide the contract's namespace.
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/sim/session/DeviceExecutionSession.h"
#include "morlin/model/Variable.h"
#include "morlin/observer/DataRole.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "plugin/gui/DeviceDelegate.h"

namespace morlin {
namespace device {
namespace plugin {

/// The bridge between one device widget and its device instance. Outside a run the widget talks to
/// the instance and sees every change of the instance's variables at once; during a run it talks
/// to the device's session and receives the histories each poll collects, one bundle per poll.
///
/// Notifications arrive from the execution thread (start and end of a run), the polling thread
/// and whichever thread writes a model variable; the recursive mutex keeps filling and flushing
/// the bundle apart. The bridge leaves every observable in its own destructor, so that no call
/// from another thread reaches its members while they go.
class DeviceDelegateImpl : public ::plugin::gui::DeviceDelegate, public observer::Observer {
public:
  explicit DeviceDelegateImpl(const boost::shared_ptr<model::DeviceInstance>& instance);
  ~DeviceDelegateImpl() override;

  /// Hands the collected histories to the attached widgets, under the mutex.
  void flush() override;

  // Passed straight on to the attached widgets, in the GUI thread.
  void connected();
  void disconnected();
  void messageReceived(::plugin::plugin::DataRole role, const tyk::core::variant::Variant& value);
  void translate();

  /// Observes the variables the instance has now and leaves those it no longer has: the editor
  /// calls it after it added, removed or renamed a dynamic input or output, so that an open widget
  /// sees the new channel's values.
  void followVariables();

  void on_notify(const observer::DataRole& role, const observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

  boost::shared_ptr<model::DeviceInstance> deviceInstance() const { return _instance; }
  /// The run's root session; null outside a run.
  boost::shared_ptr<morlin::sim::session::ExecutionSession> executionSession() const;

private:
  typedef boost::shared_ptr<morlin::model::Variable> VariablePtr;

  void sessionChanged(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session);
  /// Files the variable's value with its properties, built anew when `propertiesChanged` or when
  /// none were filed for it yet.
  void fileModelValue(const observer::Observable* source, bool propertiesChanged);
  void fileHistory(const observer::Observable* source, const tyk::core::variant::Variant& value);
  /// The variable's kind in the instance (DeviceInstance::VarT), looked up by name; -1 when it is
  /// none of them.
  int kindOf(const morlin::model::Variable* variable) const;
  void observeVariable(const VariablePtr& variable);
  void leaveVariable(const VariablePtr& variable);
  std::set<VariablePtr> currentVariables() const;

  boost::shared_ptr<model::DeviceInstance> _instance;
  boost::shared_ptr<morlin::sim::session::ExecutionSession> _session;
  mutable boost::recursive_mutex _mutex;
  /// The model variables observed, kept alive so that the destructor can leave each of them.
  std::set<VariablePtr> _variables;
  /// What a value of an observed variable needs: the variable, its kind, the properties last filed
  /// for it and the one-value history last filed. Every change of a property is notified, and
  /// builds them again, so that a value write costs neither a look-up by name nor a new property
  /// buffer. The property buffer is shared by the bundles it goes into; nothing changes it once
  /// filed. The history is filled again once nobody else holds it (the bundle that took it was
  /// flushed), so that the writes of a tick make no buffers. Kept by the notifying observable, so
  /// that a notification finds its variable without a cast.
  struct Followed {
    const morlin::model::Variable* variable;
    int kind;
    boost::shared_ptr<::plugin::gui::PropertyBuffer> properties;
    boost::shared_ptr<::plugin::gui::VariableHistoryBuffer> history;
  };
  std::unordered_map<const observer::Observable*, Followed> _followed;
};

} // namespace plugin
} // namespace device
} // namespace morlin

#endif
