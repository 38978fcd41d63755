#ifndef PLUGIN_PLUGIN_PLUGIN_H
#define PLUGIN_PLUGIN_PLUGIN_H

namespace plugin {
namespace plugin {

/// Root of every object a plug-in creates for the host. The host frees run-time objects with
/// remove(), so that the library that allocated an object also frees it.
class Plugin {
public:
  virtual ~Plugin();

  void remove();
};

} // namespace plugin
} // namespace plugin

#endif
