#ifndef TESSIL_DEPRECATEDTYPEMAP_H
#define TESSIL_DEPRECATEDTYPEMAP_H

#include <map>

#include "tessil/XmlString.h"

namespace util {

/// Renames the type names of older files to the current ones.
class DeprecatedTypeMap {
public:
  DeprecatedTypeMap() = delete;

  static void init();
  static void done();
  static XmlString replaceDeprecatedType(const XmlString& name);

private:
  static std::map<XmlString, XmlString> _map;
};

} // namespace util

#endif
