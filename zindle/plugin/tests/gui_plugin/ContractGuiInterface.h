#ifndef CONTRACT_TEST_CONTRACTGUIINTERFACE_H
#define CONTRACT_TEST_CONTRACTGUIINTERFACE_H

#include <string>

#include "plugin/plugin/Interface.h"
#include "plugin/plugin/Plugin.h"

// Stand-ins for the GUI side's delegate, widget and interface, just enough for a host to reach a
// library through "pluginGuiInterface" and ask for objects by type id, kind and probe flag.

/// Counts how often a created object used it, so that a probe can be seen to leave it alone.
struct ContractDelegate {
  int uses = 0;
};

/// What the library creates; the host frees it with remove().
class ContractWidget : public plugin::plugin::Plugin {
public:
  ContractWidget(ContractDelegate& delegate, const char* kind) : _kind(kind) { ++delegate.uses; }
  const std::string& kind() const { return _kind; }

private:
  std::string _kind;
};

class ContractGuiInterface : public plugin::plugin::Interface {
public:
  using plugin::plugin::Interface::Interface;
  /// A new widget, probeMarker() for a probe, or null for a type id and kind not served.
  virtual ContractWidget* loadWidget(const char* typeId, const char* kind, ContractDelegate& delegate,
                                     bool probeOnly) const = 0;
};

#endif
