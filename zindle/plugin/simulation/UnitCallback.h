#ifndef PLUGIN_SIMULATION_UNITCALLBACK_H
#define PLUGIN_SIMULATION_UNITCALLBACK_H

#include "plugin/simulation/BoundVariable.h"
#include "plugin/simulation/PluginCallback.h"
#include "tyk/core/Message.h"

namespace plugin {
namespace simulation {

class DeviceCallback;
class RunInterruption;

/// The host's callback for a unit.
class UnitCallback : public PluginCallback {
public:
  ~UnitCallback() override;

  /// The callback of the device whose unit variant this block is; null when it belongs to none.
  virtual DeviceCallback* getDeviceCallback() const = 0;
  /// Owned by the host, valid until the next call.
  virtual const char* getVariantName() const = 0;
  virtual bool isGuiVisible() const = 0;
  /// The interruption of the run the unit belongs to; null (the default) outside a run or where
  /// the host offers none.
  virtual RunInterruption* getRunInterruption() const;
  /// Hands a line of the block's own output (a script's print) or one of its errors to the
  /// person running the project; the host logs it under the block's name. The default drops it.
  virtual void reportLine(const char* text, bool error);
  /// The same for a line made as a message (its template and its arguments), which the editor
  /// shows in the language chosen there. The default hands its English text to reportLine: a
  /// host that knows no messages still logs the line. (Appended after the older slots: a plug-in
  /// built before it never calls it, and the slots before it keep their places.)
  virtual void reportMessage(const tyk::core::Message& message, bool error);
  /// A number for the named input, output or state variable, by which readBound and writeBound
  /// reach it without a look-up by name; negative when the callback has no variable of that name
  /// or binds none (the default). A number is valid only with the callback that gave it: another
  /// callback, or this one once its variables changed, answers false for it, and the unit binds
  /// the name again.
  virtual VariableHandle bindVariable(VariableKind kind, const char* name);
  /// The bound variable's newest value, with `known` set; for a number this callback does not
  /// know (now) an empty value, with `known` cleared. The default knows none.
  virtual Variant readBound(VariableHandle handle, bool& known) const;
  /// Writes the bound variable; false, writing nothing, for a number this callback does not know.
  virtual bool writeBound(VariableHandle handle, const Variant& value);
};

} // namespace simulation
} // namespace plugin

#endif
