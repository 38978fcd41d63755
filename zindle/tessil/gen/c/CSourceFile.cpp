/*
 * Makes C source files that are held by shared pointer and call writeOnDestruction() when the last
 * owner lets go.
 */
#include "tessil/gen/c/CSourceFile.h"

namespace tessil {
namespace gen {
namespace c {

CSourceFile::CSourceFile(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
                         const boost::filesystem::path& fileName)
    : CFile(baseDir, subDir, fileName, false) {}

// Called here and not in a base destructor, so that virtual calls it makes still see a
// CSourceFile.
CSourceFile::~CSourceFile() { writeOnDestruction(); }

boost::shared_ptr<CSourceFile> CSourceFile::create(const boost::filesystem::path& baseDir,
                                                   const boost::filesystem::path& subDir,
                                                   const boost::filesystem::path& fileName) {
  return boost::shared_ptr<CSourceFile>(new CSourceFile(baseDir, subDir, fileName));
}

} // namespace c
} // namespace gen
} // namespace tessil
