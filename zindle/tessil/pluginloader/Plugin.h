#ifndef TESSIL_PLUGINLOADER_PLUGIN_H
#define TESSIL_PLUGINLOADER_PLUGIN_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "tessil/XmlString.h"
#include "tessil/pluginloader/Destroy.h"
#include "tessil/pluginloader/NoDestroy.h"
#include "tessil/pluginloader/PluginInfo.h"
#include "tessil/pluginloader/PluginLoader.h"

namespace util {

/// Base of a host object that owns one loaded plug-in interface and the plug-in object that the
/// interface creates for it. The interface is initialised at construction and de-initialised at
/// destruction; the host's `loadPlugin` creates the plug-in object.
template <class Interface_t, class Plugin_t, class DestroyPolicy> class Plugin {
public:
  Plugin(const XmlString& typeName, boost::shared_ptr<PluginInfo> info, const std::string& symbol,
         const std::string& kind)
      : _interface(nullptr), _plugin(nullptr), _typeName(typeName) {
    if (_typeName.isEmpty() || !info) {
      return;
    }
    const XmlString library = info->getPluginLibraryName(XmlString(kind));
    PluginLoader::singleton().load(XmlString(symbol), library, info->getPath(), _interface, &_loadFailure);
    if (_interface) {
      _interface->init();
    } else if (!library.isEmpty() && _loadFailure.empty()) {
      _loadFailure = "The plugin library \"lib" + library.toStdString() + ".so\" gave no interface!";
    }
  }

  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  virtual ~Plugin() {
    if (_interface) {
      _interface->deinit();
    }
    destroyPlugin(DestroyPolicy());
  }

  virtual void loadPlugin() = 0;

  /// Why the declared library gave no interface, as logged; empty when it did or none is declared.
  const std::string& loadFailure() const { return _loadFailure; }

  void destroyPlugin(Destroy) {
    if (_plugin) {
      _plugin->remove();
      _plugin = nullptr;
    }
  }

  void destroyPlugin(NoDestroy) {}

protected:
  Interface_t* _interface;
  Plugin_t* _plugin;
  XmlString _typeName;
  std::string _loadFailure;
};

} // namespace util

#endif
