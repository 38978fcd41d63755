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
  /// A message made where the fault arose (TYK_MESSAGE): the editor shows it in the chosen
  /// language; what() is its English text.
  explicit PluginException(const tyk::core::Message& message);
  ~PluginException() override;
};

} // namespace simulation
} // namespace plugin

#endif
