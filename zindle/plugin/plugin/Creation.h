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

} // namespace plugin
} // namespace plugin

#endif
