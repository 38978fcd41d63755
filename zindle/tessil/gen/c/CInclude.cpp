/*
 * Builds include entries and orders them by name, then by kind; an entry made from a generated
 * file takes only that file's relative path.
 */
#include "tessil/gen/c/CInclude.h"

#include "tessil/PathConversions.h"

#include <cstring>

namespace tessil {
namespace gen {
namespace c {

CIncludePtr CInclude::create(const boost::filesystem::path& filename, IncludeType type) {
  return CIncludePtr(new CInclude(filename, type));
}

CIncludePtr CInclude::create(const boost::shared_ptr<GeneratedFile>& file, IncludeType type) {
  return create(file->getRelativePath(), type);
}

bool CInclude::operator<(const CInclude& other) const {
  const int order =
      std::strcmp(util::pathToStdString(_filename).c_str(), util::pathToStdString(other._filename).c_str());
  if (order != 0) {
    return order < 0;
  }
  // Reached only for equal names: USER_INCLUDE is 0 and SYSTEM_INCLUDE 1, so the quoted form sorts
  // first.
  return _type < other._type;
}

} // namespace c
} // namespace gen
} // namespace tessil
