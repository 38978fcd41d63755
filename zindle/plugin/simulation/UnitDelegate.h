#ifndef PLUGIN_SIMULATION_UNITDELEGATE_H
#define PLUGIN_SIMULATION_UNITDELEGATE_H

#include "plugin/simulation/Delegate.h"
#include "plugin/simulation/UnitCallback.h"

namespace plugin {
namespace simulation {

/// One per unit object. The host may point it at another callback between two calls into the unit.
class UnitDelegate : public Delegate {
public:
  explicit UnitDelegate(UnitCallback* callback) : Delegate(callback) {}

  /// The same single pointer as Delegate::setSimCallback, typed.
  void setSimCallback(UnitCallback* callback) { Delegate::setSimCallback(callback); }
  UnitCallback* getSimCallback() const { return static_cast<UnitCallback*>(_pluginCallback); }
};

} // namespace simulation
} // namespace plugin

#endif
