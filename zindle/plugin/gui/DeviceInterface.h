#ifndef PLUGIN_GUI_DEVICEINTERFACE_H
#define PLUGIN_GUI_DEVICEINTERFACE_H

#include <QString>

#include "plugin/gui/DeviceHistoryBundle.h"
#include "plugin/plugin/DataRole.h"
#include "plugin/simulation/DataCallback.h"

namespace plugin {
namespace simulation {
class DeviceCallback;
}
namespace gui {

class DeviceCallback;
class DeviceDelegate;

/// The part of a device widget that talks to the host. It joins its delegate's set for its
/// lifetime; its data operations route to the delegate's current callbacks (see DataRouting.h),
/// the connection requests to the run-time callback and the structure operations to the editor,
/// each result passed back unchanged.
class DeviceInterface : public simulation::DataCallback {
public:
  explicit DeviceInterface(DeviceDelegate& delegate);
  ~DeviceInterface() override;

  PLUGIN_SIMULATION_DECLARE_DATA_OPERATIONS

  virtual void connected();
  virtual void disconnected();
  virtual void on_messageReceived(::plugin::plugin::DataRole role, const Variant& value);
  virtual void update(const DeviceHistoryBundle& bundle);

  simulation::DeviceCallback* getSimCallback() const;
  DeviceCallback* getGuiCallback() const;
  DeviceDelegate& delegate() const { return _delegate; }

  bool connectDevice();
  bool disconnectDevice();
  bool addActorVariant(const char* name, const char* unitTypeId, bool first, bool second,
                       const QString& displayName, const QString& text);
  void removeActorVariant(const char* name);
  void setActorVariantDisplayName(const char* name, const QString& displayName, bool undoable);
  bool hasActorVariant(const char* name) const;
  void getActorVariants(char*** names, char*** typeIds, int* count) const;
  int getActorVariantGlobalUseCount(const char* name) const;
  bool addInput(const char* name, const char* typeId);
  void removeInput(const char* name);
  void renameInput(const char* oldName, const char* newName);
  bool hasInput(const char* name) const;
  void getInputs(char*** names, int* count) const;
  bool addOutput(const char* name, const char* typeId);
  void removeOutput(const char* name);
  void renameOutput(const char* oldName, const char* newName);
  bool hasOutput(const char* name) const;
  void getOutputs(char*** names, int* count) const;
  bool isExecutionRunning() const;

private:
  simulation::DataCallback* simTarget() const;
  simulation::DataCallback* guiTarget() const;

  DeviceDelegate& _delegate;
};

} // namespace gui
} // namespace plugin

#endif
