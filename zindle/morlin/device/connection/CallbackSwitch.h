#ifndef MORLIN_DEVICE_CONNECTION_CALLBACKSWITCH_H
#define MORLIN_DEVICE_CONNECTION_CALLBACKSWITCH_H

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "plugin/simulation/DeviceCallback.h"

namespace morlin {
namespace device {
namespace connection {

/// The callback a plug-in device talks to for its whole life: it passes every call on to the
/// current target (the device instance outside a run, the device session during one).
///
/// Plug-in devices call back from threads of their own, so a target must not be replaced while
/// such a call is still inside it: `setTarget` waits until every call that entered the old target
/// on another thread has left it, and holds back new calls while it waits. A call made from within
/// another call on the same thread never waits, so a target may call back into the plug-in and be
/// called again.
class CallbackSwitch : public ::plugin::simulation::DeviceCallback {
public:
  explicit CallbackSwitch(::plugin::simulation::DeviceCallback* target);
  ~CallbackSwitch() override;
  CallbackSwitch(const CallbackSwitch&) = delete;
  CallbackSwitch& operator=(const CallbackSwitch&) = delete;

  /// Makes `target` the receiver of every later call, once the calls in flight on other threads
  /// have left the current one. A null target makes later calls answer neutrally.
  void setTarget(::plugin::simulation::DeviceCallback* target);
  /// As setTarget, but only while `expected` is the target; false, and nothing changes, otherwise.
  bool replaceTarget(::plugin::simulation::DeviceCallback* expected,
                     ::plugin::simulation::DeviceCallback* target);
  ::plugin::simulation::DeviceCallback* getTarget() const;

  PLUGIN_SIMULATION_DECLARE_DATA_OPERATIONS
  void registerInputBufferSize(const char* name, unsigned int size) override;
  void registerOutputBufferSize(const char* name, unsigned int size) override;
  void registerStateVariableBufferSize(const char* name, unsigned int size) override;
  void registerConfigVariableBufferSize(const char* name, unsigned int size) override;
  void deregisterInputBufferSize(const char* name, unsigned int size) override;
  void deregisterOutputBufferSize(const char* name, unsigned int size) override;
  void deregisterStateVariableBufferSize(const char* name, unsigned int size) override;
  void deregisterConfigVariableBufferSize(const char* name, unsigned int size) override;
  const char* basePath() const override;
  DeviceCallback* getParent() const override;
  bool connect() override;
  bool disconnect() override;
  void connected() override;
  void disconnected() override;
  void postMessage(::plugin::plugin::DataRole role, const Variant& value) override;
  bool hasActorVariant(const char* name) const override;
  void getActorVariants(char*** names, char*** typeIds, int* count) const override;
  int getActorVariantGlobalUseCount(const char* name) const override;
  bool hasInput(const char* name) const override;
  void getInputs(char*** names, int* count) const override;
  bool hasOutput(const char* name) const override;
  void getOutputs(char*** names, int* count) const override;

private:
  class Call;

  bool replaceTarget(::plugin::simulation::DeviceCallback* expected,
                     ::plugin::simulation::DeviceCallback* target, bool onlyFromExpected);

  /// Guards the waits of callers and switches; the fast path of a call takes no lock.
  mutable std::mutex _mutex;
  mutable std::condition_variable _changed;
  std::atomic<::plugin::simulation::DeviceCallback*> _target;
  /// Calls inside the target on all threads, nested ones included.
  mutable std::atomic<int> _inFlight;
  /// Set while a switch waits for the calls in flight; new calls from other threads wait.
  std::atomic<bool> _switching;
};

} // namespace connection
} // namespace device
} // namespace morlin

#endif
