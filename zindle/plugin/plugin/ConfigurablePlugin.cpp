/*
 * Forwards configuration reads and writes to a host callback, and keeps its own copies of the
 * environment and configuration handed to it.
 */
#include "plugin/plugin/ConfigurablePlugin.h"

namespace plugin {
namespace plugin {

// The callback is not owned: the destructor leaves it alone, so it must outlive its use here.
ConfigurablePlugin::ConfigurablePlugin(ConfigCallback* callback) : _callback(callback) {}

ConfigurablePlugin::~ConfigurablePlugin() = default;

tyk::core::variant::Variant ConfigurablePlugin::readConfig(const char* name) const {
  return _callback ? _callback->readConfig(name) : tyk::core::variant::Variant();
}

void ConfigurablePlugin::writeConfig(const char* name, tyk::core::variant::Variant value) {
  if (_callback) {
    _callback->writeConfig(name, value);
  }
}

void ConfigurablePlugin::setEnvironment(const util::KeyValueFilter& environment) {
  _environment = environment;
}

void ConfigurablePlugin::setConfig(const util::Config& config) { _config = config; }

} // namespace plugin
} // namespace plugin
