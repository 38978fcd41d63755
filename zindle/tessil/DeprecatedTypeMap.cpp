/*
 * Looks names up in one static map, which init fills and done empties. Outside that span every
 * name comes back unchanged. The map has no lock of its own.
 */
#include "tessil/DeprecatedTypeMap.h"

namespace util {

std::map<XmlString, XmlString> DeprecatedTypeMap::_map;

void DeprecatedTypeMap::init() {
  // "int" was 16 bits wide in the files that used it.
  static const char* const pairs[][2] = {
      {"int", "int16"},     {"uint", "uint16"},     {"char", "int8"},     {"uchar", "uint8"},
      {"int8_t", "int8"},   {"uint8_t", "uint8"},   {"int16_t", "int16"}, {"uint16_t", "uint16"},
      {"int32_t", "int32"}, {"uint32_t", "uint32"}, {"int64_t", "int64"}, {"uint64_t", "uint64"}};
  for (const auto& pair : pairs) {
    // insert keeps an entry that exists, so a repeated init changes nothing.
    _map.insert(std::make_pair(XmlString(pair[0]), XmlString(pair[1])));
  }
}

void DeprecatedTypeMap::done() { _map.clear(); }

XmlString DeprecatedTypeMap::replaceDeprecatedType(const XmlString& name) {
  std::map<XmlString, XmlString>::const_iterator found = _map.find(name);
  // One lookup is enough, as no replacement is itself a key: "int" gives "int16", which stays.
  return found == _map.end() ? name : found->second;
}

} // namespace util
