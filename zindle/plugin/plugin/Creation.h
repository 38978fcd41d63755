#ifndef PLUGIN_PLUGIN_CREATION_H
#define PLUGIN_PLUGIN_CREATION_H

#include <cstdint>

#include "plugin/plugin/PluginInfo.h"

namespace plugin {
namespace plugin {

// What every library of the system says about itself, and how its interface object decides
// whether it serves a requested type id and kind. Matching is exact and case-sensitive, because
// type ids come verbatim from the type descriptions.

inline constexpr char VENDOR[] = "TYK GmbH";
inline constexpr char PUBLISHER_URL[] = "not specified";
inline constexpr char KIND_DIALOG[] = "dialog";
inline constexpr char KIND_SCHEMATIC[] = "schematic";
inline constexpr char KIND_TOOLBAR[] = "toolbar";

/// The description every library of the system gives: VENDOR, the name, PUBLISHER_URL, and -1 for
/// all four version numbers.
PluginInfo systemPluginInfo(const char* name);

/// True when typeId is VENDOR, one blank and typeName, nothing more. A null argument never matches.
bool isTypeId(const char* typeId, const char* typeName);

/// True when kind equals servedKind. A null argument never matches.
bool isKind(const char* kind, const char* servedKind);

/// The answer to a probe: non-null, yet no object. Compare it with null only; never dereference,
/// call or free it.
template <class T> T* probeMarker() { return reinterpret_cast<T*>(std::uintptr_t{1}); }

/// One served (type, kind) pair of a widget-creating operation: null unless typeId names typeName
/// and kind is servedKind; for a probe the marker, without calling create, so that a scratch
/// delegate holding no callbacks is never touched; otherwise the new object create() returns.
/// An exception from create() reaches the caller.
template <class T, class Create>
T* createServed(const char* typeId, const char* typeName, const char* kind, const char* servedKind,
                bool probeOnly, Create create) {
  if (!isTypeId(typeId, typeName) || !isKind(kind, servedKind)) {
    return nullptr;
  }
  return probeOnly ? probeMarker<T>() : create();
}

} // namespace plugin
} // namespace plugin

#endif
