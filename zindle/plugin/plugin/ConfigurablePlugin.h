#ifndef PLUGIN_PLUGIN_CONFIGURABLEPLUGIN_H
#define PLUGIN_PLUGIN_CONFIGURABLEPLUGIN_H

#include "plugin/plugin/ConfigCallback.h"
#include "plugin/plugin/Plugin.h"
#include "tessil/Config.h"
#include "tessil/KeyValueFilter.h"

namespace plugin {
namespace plugin {

/// A plug-in object with a configuration that it reads and writes through its host callback.
class ConfigurablePlugin : public Plugin {
public:
  /// The callback may be null; reads then give an empty value and writes go nowhere.
  explicit ConfigurablePlugin(ConfigCallback* callback);
  ~ConfigurablePlugin() override;

  tyk::core::variant::Variant readConfig(const char* name) const;
  void writeConfig(const char* name, tyk::core::variant::Variant value);
  ConfigCallback* getConfigCallback() const { return _callback; }

  void setEnvironment(const util::KeyValueFilter& environment);
  void setConfig(const util::Config& config);

private:
  ConfigCallback* _callback;
  util::KeyValueFilter _environment;
  util::Config _config;
};

} // namespace plugin
} // namespace plugin

#endif
