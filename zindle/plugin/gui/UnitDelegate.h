#ifndef PLUGIN_GUI_UNITDELEGATE_H
#define PLUGIN_GUI_UNITDELEGATE_H

#include "plugin/gui/Delegate.h"
#include "plugin/gui/ExecutionMode.h"
#include "plugin/gui/UnitCallback.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/simulation/UnitDelegate.h"

namespace plugin {
namespace gui {

class UnitInterface;

/// The delegate of one unit widget: at most one attached interface part, and the bundle the host
/// fills between two refreshes.
class UnitDelegate : public Delegate, public simulation::UnitDelegate {
public:
  /// The run-time side's delegate, the second base.
  typedef simulation::UnitDelegate RuntimeDelegate;

  UnitDelegate(simulation::UnitCallback* simCallback, UnitCallback* guiCallback);
  ~UnitDelegate() override;

  /// With an attached interface and a non-empty bundle: the interface's update, then the bundle
  /// is emptied. Otherwise the bundle stays as it is.
  void flush() override;
  /// The project's execution mode; simulation here, the host's delegate answers the real one.
  virtual ExecutionMode_t executionMode() const;

  /// Every stored run-time callback names the new one; see Delegate::setSimCallback.
  void setSimCallback(simulation::UnitCallback* callback);
  simulation::UnitCallback* getSimCallback() const;
  void setGuiCallback(UnitCallback* callback);
  UnitCallback* getGuiCallback() const { return _guiCallback; }

  /// Attaches the interface, replacing any attached one; null detaches.
  void setInterface(UnitInterface* unitInterface) { _interface = unitInterface; }
  UnitInterface* getInterface() const { return _interface; }

  UnitHistoryBundle& bundle() { return _bundle; }
  const UnitHistoryBundle& bundle() const { return _bundle; }

private:
  UnitInterface* _interface = nullptr;
  UnitHistoryBundle _bundle;
  UnitCallback* _guiCallback;
};

} // namespace gui
} // namespace plugin

#endif
