#ifndef PLUGIN_SIMULATION_UNITINTERFACE_H
#define PLUGIN_SIMULATION_UNITINTERFACE_H

#include "plugin/simulation/UnitDelegate.h"

namespace plugin {
namespace simulation {

/// The part of a unit that knows its delegate.
class UnitInterface {
public:
  explicit UnitInterface(UnitDelegate& delegate) : _delegate(delegate) {}
  virtual ~UnitInterface();

  UnitCallback* getSimCallback() const { return _delegate.getSimCallback(); }

private:
  UnitDelegate& _delegate;
};

} // namespace simulation
} // namespace plugin

#endif
