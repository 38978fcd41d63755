#include "plugin/plugin/Creation.h"

#include <cstring>

namespace plugin {
namespace plugin {

PluginInfo systemPluginInfo(const char* name) {
  return PluginInfo(VENDOR, name, PUBLISHER_URL, -1, -1, -1, -1);
}

bool isTypeId(const char* typeId, const char* typeName) {
  if (!typeId || !typeName) {
    return false;
  }
  // Compared in place: hosts ask for every unit of a run, so no string is built per request.
  const std::size_t vendorLength = sizeof(VENDOR) - 1;
  return std::strncmp(typeId, VENDOR, vendorLength) == 0 && typeId[vendorLength] == ' ' &&
         std::strcmp(typeId + vendorLength + 1, typeName) == 0;
}

bool isKind(const char* kind, const char* servedKind) {
  return kind && servedKind && std::strcmp(kind, servedKind) == 0;
}

} // namespace plugin
} // namespace plugin
