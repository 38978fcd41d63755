#ifndef PLUGIN_SIMULATION_DELEGATE_H
#define PLUGIN_SIMULATION_DELEGATE_H

#include "plugin/simulation/PluginCallback.h"

namespace plugin {
namespace simulation {

/// Holds the host callback that a plug-in object currently talks to. Plug-in objects reach the host
/// only through their delegate, because the host switches callbacks when a run starts and ends.
///
/// The delegate holds one pointer: derived delegates read it back as their own callback type, so a
/// host that switches the callback through a base Delegate reference switches what the plug-in
/// object calls. The callback given to a derived delegate must be of that delegate's callback type.
class Delegate {
public:
  explicit Delegate(PluginCallback* callback) : _pluginCallback(callback) {}

  void setSimCallback(PluginCallback* callback) { _pluginCallback = callback; }

protected:
  PluginCallback* _pluginCallback;
};

} // namespace simulation
} // namespace plugin

#endif
