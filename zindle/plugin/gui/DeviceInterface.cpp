/*
 * Gives a device widget its calls to the host, using the delegate it is attached to. No callback
 * pointer is kept here: each call asks the delegate, so a switch made there applies from the next
 * call on. Data operations come from the routing macro, connection requests go to the run-time
 * callback, and structure operations share a local macro that supplies a fallback when it gets no
 * editor callback.
 */
#include "plugin/gui/DeviceInterface.h"

#include "plugin/gui/DataRouting.h"
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/EditorCallback.h"

namespace plugin {
namespace gui {

// The derived parts do not exist yet at this point, so the delegate may only store the pointer
// here and not call back. The delegate must outlive this object, whose destructor uses it again.
DeviceInterface::DeviceInterface(DeviceDelegate& delegate) : _delegate(delegate) {
  _delegate.setInterface(this);
}

DeviceInterface::~DeviceInterface() { _delegate.removeInterface(this); }

// The empty hooks from here to update serve widgets that do not override them, since the delegate
// calls them on each attached interface.
void DeviceInterface::connected() {}

void DeviceInterface::disconnected() {}

void DeviceInterface::on_messageReceived(::plugin::plugin::DataRole, const Variant&) {}

void DeviceInterface::update(const DeviceHistoryBundle&) {}

simulation::DeviceCallback* DeviceInterface::getSimCallback() const { return _delegate.getSimCallback(); }

DeviceCallback* DeviceInterface::getGuiCallback() const { return _delegate.getGuiCallback(); }

// Returns the callback as its DataCallback base, the type the routing macro calls through; a null
// pointer stays null.
simulation::DataCallback* DeviceInterface::simTarget() const { return _delegate.getSimCallback(); }

simulation::DataCallback* DeviceInterface::guiTarget() const { return _delegate.getGuiCallback(); }

PLUGIN_GUI_ROUTE_DATA_OPERATIONS(DeviceInterface)

bool DeviceInterface::connectDevice() {
  simulation::DeviceCallback* sim = _delegate.getSimCallback();
  // False can also mean that no run-time callback is set.
  return sim ? sim->connect() : false;
}

bool DeviceInterface::disconnectDevice() {
  simulation::DeviceCallback* sim = _delegate.getSimCallback();
  return sim ? sim->disconnect() : false;
}

// Each structure operation passes its arguments to the editor and its result back unchanged.
#define PLUGIN_GUI_TO_EDITOR(fallback, call)                                                                 \
  DeviceCallback* callback = editorCallback(_delegate.getGuiCallback(), __func__);                           \
  return callback ? callback->call : fallback

// The macro expands inside the method, so __func__ carries this method's name to editorCallback.
// It declares a local and returns, so it has to be the whole body.
bool DeviceInterface::addActorVariant(const char* name, const char* unitTypeId, bool first, bool second,
                                      const QString& displayName, const QString& text) {
  PLUGIN_GUI_TO_EDITOR(false, addActorVariant(name, unitTypeId, first, second, displayName, text));
}

void DeviceInterface::removeActorVariant(const char* name) {
  // Both branches of the conditional must be void here, hence void() as the fallback.
  PLUGIN_GUI_TO_EDITOR(void(), removeActorVariant(name));
}

void DeviceInterface::setActorVariantDisplayName(const char* name, const QString& displayName,
                                                 bool undoable) {
  PLUGIN_GUI_TO_EDITOR(void(), setActorVariantDisplayName(name, displayName, undoable));
}

bool DeviceInterface::hasActorVariant(const char* name) const {
  PLUGIN_GUI_TO_EDITOR(false, hasActorVariant(name));
}

// Without an editor callback the out parameters are left untouched, so a caller should initialise
// them, count above all, before the call.
void DeviceInterface::getActorVariants(char*** names, char*** typeIds, int* count) const {
  PLUGIN_GUI_TO_EDITOR(void(), getActorVariants(names, typeIds, count));
}

int DeviceInterface::getActorVariantGlobalUseCount(const char* name) const {
  // The fallback is -1 because 0 would read as a variant that is not used anywhere.
  PLUGIN_GUI_TO_EDITOR(-1, getActorVariantGlobalUseCount(name));
}

bool DeviceInterface::addInput(const char* name, const char* typeId) {
  PLUGIN_GUI_TO_EDITOR(false, addInput(name, typeId));
}

void DeviceInterface::removeInput(const char* name) { PLUGIN_GUI_TO_EDITOR(void(), removeInput(name)); }

void DeviceInterface::renameInput(const char* oldName, const char* newName) {
  PLUGIN_GUI_TO_EDITOR(void(), renameInput(oldName, newName));
}

bool DeviceInterface::hasInput(const char* name) const { PLUGIN_GUI_TO_EDITOR(false, hasInput(name)); }

// As with getActorVariants, names and count keep the caller's values when there is no editor
// callback.
void DeviceInterface::getInputs(char*** names, int* count) const {
  PLUGIN_GUI_TO_EDITOR(void(), getInputs(names, count));
}

bool DeviceInterface::addOutput(const char* name, const char* typeId) {
  PLUGIN_GUI_TO_EDITOR(false, addOutput(name, typeId));
}

void DeviceInterface::removeOutput(const char* name) { PLUGIN_GUI_TO_EDITOR(void(), removeOutput(name)); }

void DeviceInterface::renameOutput(const char* oldName, const char* newName) {
  PLUGIN_GUI_TO_EDITOR(void(), renameOutput(oldName, newName));
}

bool DeviceInterface::hasOutput(const char* name) const { PLUGIN_GUI_TO_EDITOR(false, hasOutput(name)); }

void DeviceInterface::getOutputs(char*** names, int* count) const {
  PLUGIN_GUI_TO_EDITOR(void(), getOutputs(names, count));
}

// Without an editor callback this reports false, the same as when no run is active.
bool DeviceInterface::isExecutionRunning() const { PLUGIN_GUI_TO_EDITOR(false, isExecutionRunning()); }

#undef PLUGIN_GUI_TO_EDITOR

} // namespace gui
} // namespace plugin
