#ifndef PLUGIN_PLUGIN_INTERFACE_H
#define PLUGIN_PLUGIN_INTERFACE_H

#include "plugin/plugin/ContractVersion.h"
#include "plugin/plugin/PluginInfo.h"

namespace plugin {
namespace plugin {

/// Root of the one object a plug-in library hands out through its entry function. The object is a
/// function-local static of the library and is never deleted by the host.
///
/// Creation operations of derived interfaces that take a probe-only flag answer a probe with
/// probeMarker(): a non-null value that is not an object. Compare it with null only; never
/// dereference, call or free it.
///
/// The host calls init() after each binding to the library is made and deinit() when that binding
/// goes, so the calls come in nested pairs.
///
/// The host's plug-in loader takes an interface only from a library that reports CONTRACT_VERSION.
class Interface {
public:
  static constexpr int CONTRACT_VERSION = PLUGIN_CONTRACT_VERSION;

  explicit Interface(const PluginInfo& info);
  virtual ~Interface();
  virtual void init() const;
  virtual void deinit() const;

  const PluginInfo& info() const { return _info; }

private:
  PluginInfo _info;
};

} // namespace plugin
} // namespace plugin

#endif
