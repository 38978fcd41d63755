#ifndef PLUGIN_PLUGIN_CONFIGCALLBACK_H
#define PLUGIN_PLUGIN_CONFIGCALLBACK_H

#include "tyk/core/variant/Variant.h"

namespace plugin {
namespace plugin {

/// The host side of a ConfigurablePlugin's configuration.
class ConfigCallback {
public:
  virtual ~ConfigCallback();
  virtual tyk::core::variant::Variant readConfig(const char* name) const = 0;
  virtual void writeConfig(const char* name, tyk::core::variant::Variant value) = 0;
};

} // namespace plugin
} // namespace plugin

#endif
