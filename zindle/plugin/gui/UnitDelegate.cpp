/*
 * Links one unit widget's interface to its callbacks and passes it the collected bundle on flush.
 * The GUI callback is held twice, typed here and in the base, so setGuiCallback updates both.
 */
#include "plugin/gui/UnitDelegate.h"

#include "plugin/gui/UnitInterface.h"

namespace plugin {
namespace gui {

UnitDelegate::UnitDelegate(simulation::UnitCallback* simCallback, UnitCallback* guiCallback)
    : gui::Delegate(simCallback, guiCallback), simulation::UnitDelegate(simCallback),
      _guiCallback(guiCallback) {
  setRuntimeTwin(static_cast<simulation::UnitDelegate*>(this));
}

UnitDelegate::~UnitDelegate() = default;

void UnitDelegate::flush() {
  if (!_interface || _bundle.empty()) {
    return;
  }
  _interface->update(_bundle);
  _bundle.clear();
}

ExecutionMode_t UnitDelegate::executionMode() const { return SIMULATION; }

void UnitDelegate::setSimCallback(simulation::UnitCallback* callback) {
  gui::Delegate::setSimCallback(callback);
}

// The downcast relies on the base holding a simulation::UnitCallback, the type that the
// constructor and setSimCallback accept.
simulation::UnitCallback* UnitDelegate::getSimCallback() const {
  return static_cast<simulation::UnitCallback*>(simPluginCallback());
}

void UnitDelegate::setGuiCallback(UnitCallback* callback) {
  _guiCallback = callback;
  setGuiPluginCallback(callback);
}

} // namespace gui
} // namespace plugin
