/*
 * Attaches a widget's interface part to its delegate and reads callbacks and execution mode from
 * there on each call, so a replaced callback takes effect at once. The delegate must outlive this
 * object.
 */
#include "plugin/gui/UnitInterface.h"

#include "plugin/gui/DataRouting.h"
#include "plugin/gui/UnitDelegate.h"

namespace plugin {
namespace gui {

UnitInterface::UnitInterface(UnitDelegate& delegate) : _delegate(delegate) { _delegate.setInterface(this); }

UnitInterface::~UnitInterface() {
  // If B attached to the same delegate after A, destroying A must not detach B.
  if (_delegate.getInterface() == this) {
    _delegate.setInterface(nullptr);
  }
}

void UnitInterface::executionModeChanged(ExecutionMode_t) {}

simulation::UnitCallback* UnitInterface::getSimCallback() const { return _delegate.getSimCallback(); }

UnitCallback* UnitInterface::getGuiCallback() const { return _delegate.getGuiCallback(); }

ExecutionMode_t UnitInterface::executionMode() const { return _delegate.executionMode(); }

simulation::DataCallback* UnitInterface::simTarget() const { return _delegate.getSimCallback(); }

simulation::DataCallback* UnitInterface::guiTarget() const { return _delegate.getGuiCallback(); }

PLUGIN_GUI_ROUTE_DATA_OPERATIONS(UnitInterface)

} // namespace gui
} // namespace plugin
