#ifndef PLUGIN_GUI_UNITINTERFACE_H
#define PLUGIN_GUI_UNITINTERFACE_H

#include "plugin/gui/ExecutionMode.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/simulation/DataCallback.h"

namespace plugin {
namespace simulation {
class UnitCallback;
}
namespace gui {

class UnitCallback;
class UnitDelegate;

/// The part of a unit widget that talks to the host. It attaches itself to its delegate for its
/// lifetime; its data operations route to the delegate's current callbacks (see DataRouting.h).
class UnitInterface : public simulation::DataCallback {
public:
  explicit UnitInterface(UnitDelegate& delegate);
  ~UnitInterface() override;

  PLUGIN_SIMULATION_DECLARE_DATA_OPERATIONS

  /// One refresh: the histories of the variables that changed since the last one.
  virtual void update(const UnitHistoryBundle& bundle) = 0;
  virtual void executionModeChanged(ExecutionMode_t mode);

  simulation::UnitCallback* getSimCallback() const;
  UnitCallback* getGuiCallback() const;
  ExecutionMode_t executionMode() const;
  UnitDelegate& delegate() const { return _delegate; }

private:
  simulation::DataCallback* simTarget() const;
  simulation::DataCallback* guiTarget() const;

  UnitDelegate& _delegate;
};

} // namespace gui
} // namespace plugin

#endif
