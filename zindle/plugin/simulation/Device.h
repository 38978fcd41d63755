#ifndef PLUGIN_SIMULATION_DEVICE_H
#define PLUGIN_SIMULATION_DEVICE_H

#include "plugin/plugin/DataRole.h"
#include "plugin/plugin/Plugin.h"
#include "plugin/simulation/DataCallback.h"
#include "plugin/simulation/DeviceInterface.h"
#include "tyk/core/Message.h"

namespace plugin {
namespace simulation {

/// Declared for the programming hook; nothing defines or uses it yet.
class DeviceProgrammer;

/// Base of every device's run-time behaviour: talks to the hardware or network peer behind a
/// device instance and exchanges values with the host by name through the data operations.
///
/// read, write, start and stop run in the run's execution thread; init, open, close, the
/// structure-change operations, isConnected and simulationDirectExec in the requesting thread (the
/// GUI thread in the editor). connected, disconnected and postMessage may be called from the
/// device's own threads. The base takes no locks. The virtual slot order is part of the binary
/// contract with separately built plug-ins.
class Device : public ::plugin::plugin::Plugin, public DeviceInterface, protected DataCallback {
public:
  /// The parent is null for a top-level device.
  Device(DeviceDelegate& delegate, Device* parent);
  ~Device() override;

protected:
  // Each throws PluginException when the delegate holds no callback.
  PLUGIN_SIMULATION_DECLARE_DATA_OPERATIONS

public:
  virtual void init();
  virtual void open() = 0;
  virtual void close() = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual void read() = 0;
  virtual void write() = 0;

  // Structure changes made in the editor. Each default posts one message to the GUI side with the
  // matching DataRole: the two texts as a StringList, or the bare name as a text.
  virtual void on_actorVariantAdded(const char* name, const char* unitTypeId);
  virtual void on_actorVariantRemoved(const char* name);
  virtual void on_actorVariantDisplayNameChanged(const char* name, const char* displayName);
  virtual void on_inputAdded(const char* name, const char* typeId);
  virtual void on_inputRemoved(const char* name);
  virtual void on_inputRenamed(const char* oldName, const char* newName);
  virtual void on_outputAdded(const char* name, const char* typeId);
  virtual void on_outputRemoved(const char* name);
  virtual void on_outputRenamed(const char* oldName, const char* newName);

  virtual void program(DeviceProgrammer& programmer);
  /// A synchronous request from the device's GUI side; empty by default.
  virtual Variant simulationDirectExec(const Variant& command, const Variant& argument);
  virtual bool isConnected() const;

  // Forwarders to the delegate's current callback.
  void connected();
  void disconnected();
  /// An attempt to connect that failed: hands the reason to the host as a LOG_MESSAGE (the
  /// interpreter writes it to standard error, the editor to its Messages window), then reports
  /// the device disconnected.
  void connectFailed(const std::string& reason);
  /// The same with the reason made where it arose, handed over whole: the editor shows it in the
  /// language chosen there, the interpreter its English.
  void connectFailed(const tyk::core::Message& reason);
  void postMessage(::plugin::plugin::DataRole role, const Variant& value);
  bool connect();
  bool disconnect();
  bool hasActorVariant(const char* name) const;
  /// The arrays belong to the host and are valid only until the next structure change; a device
  /// calling from its own thread copies the names at once. Does nothing when any pointer is null.
  void getActorVariants(char*** names, char*** typeIds, int* count) const;
  int getActorVariantGlobalUseCount(const char* name) const;
  bool hasInput(const char* name) const;
  /// As getActorVariants.
  void getInputs(char*** names, int* count) const;
  bool hasOutput(const char* name) const;
  /// As getActorVariants.
  void getOutputs(char*** names, int* count) const;

  /// The parent given at construction.
  Device* getParent() const { return _parent; }

private:
  DeviceCallback& host() const;

  Device* _parent;
};

} // namespace simulation
} // namespace plugin

#endif
