#ifndef TESSIL_GEN_C_CINCLUDE_H
#define TESSIL_GEN_C_CINCLUDE_H

#include "tessil/gen/GeneratedFile.h"

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

namespace tessil {
namespace gen {
namespace c {

class CInclude;
typedef boost::shared_ptr<CInclude> CIncludePtr;

/// One #include line: the file between double quotes (user) or angle brackets (system).
class CInclude {
public:
  enum IncludeType { USER_INCLUDE = 0, SYSTEM_INCLUDE = 1 };

  static CIncludePtr create(const boost::filesystem::path& filename, IncludeType type);
  /// Includes a generated file by its path relative to the output base folder.
  static CIncludePtr create(const boost::shared_ptr<GeneratedFile>& file, IncludeType type);

  const boost::filesystem::path& filename() const { return _filename; }
  IncludeType includeType() const { return _type; }

  /// By the file name's bytes, then by kind: the same file may be included both ways.
  bool operator<(const CInclude& other) const;

private:
  CInclude(const boost::filesystem::path& filename, IncludeType type) : _filename(filename), _type(type) {}

  boost::filesystem::path _filename;
  IncludeType _type;
};

} // namespace c
} // namespace gen
} // namespace tessil

#endif
