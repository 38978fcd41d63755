#ifndef PLUGIN_GUI_DEVICECALLBACK_H
#define PLUGIN_GUI_DEVICECALLBACK_H

#include "plugin/gui/PluginCallback.h"

namespace plugin {
namespace gui {

/// The editor's callback for a device's widgets; its device item implements it. While a run is
/// active the editor refuses the operations that add, remove or rename (the adding ones then
/// return false); otherwise each change is an undoable edit. Name arrays belong to the host and
/// stay valid until the device instance's structure next changes.
class DeviceCallback : public PluginCallback {
public:
  ~DeviceCallback() override;

  /// The run-time device's answer, executed at once in the calling thread; empty when the
  /// instance has no run-time object.
  virtual Variant simulationDirectExec(const Variant& command, const Variant& argument) = 0;
  virtual bool isConnected() const = 0;
  /// True while a run of the project exists and has not terminated.
  virtual bool isExecutionRunning() const = 0;
  virtual bool addActorVariant(const char* name, const char* unitTypeId, bool first, bool second,
                               const QString& displayName, const QString& text) = 0;
  virtual void removeActorVariant(const char* name) = 0;
  virtual void setActorVariantDisplayName(const char* name, const QString& displayName, bool undoable) = 0;
  virtual bool hasActorVariant(const char* name) const = 0;
  virtual void getActorVariants(char*** names, char*** typeIds, int* count) const = 0;
  virtual int getActorVariantGlobalUseCount(const char* name) const = 0;
  virtual bool addInput(const char* name, const char* typeId) = 0;
  virtual void removeInput(const char* name) = 0;
  virtual void renameInput(const char* oldName, const char* newName) = 0;
  virtual bool hasInput(const char* name) const = 0;
  virtual void getInputs(char*** names, int* count) const = 0;
  virtual bool addOutput(const char* name, const char* typeId) = 0;
  virtual void removeOutput(const char* name) = 0;
  virtual void renameOutput(const char* oldName, const char* newName) = 0;
  virtual bool hasOutput(const char* name) const = 0;
  virtual void getOutputs(char*** names, int* count) const = 0;
};

} // namespace gui
} // namespace plugin

#endif
