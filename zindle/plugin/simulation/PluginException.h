#ifndef PLUGIN_SIMULATION_PLUGINEXCEPTION_H
#define PLUGIN_SIMULATION_PLUGINEXCEPTION_H

#include "tessil/Exception.h"

namespace plugin {
namespace simulation {

/// The exception plug-ins throw.
class PluginException : public util::Exception {
public:
  /// A null message is taken as empty.
  explicit PluginException(const char* message);
  ~PluginException() override;
};

} // namespace simulation
} // namespace plugin

#endif
