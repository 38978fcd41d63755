/*
 * Wraps the output of a C file in an include guard, either given by the caller or derived from the
 * relative path. content() adds the guard around what CFile renders, so the normal write path
 * stores the complete header.
 */
#include "tessil/gen/c/CHeaderFile.h"

#include "tessil/PathConversions.h"

namespace tessil {
namespace gen {
namespace c {

// Passing true keeps the includes of a header that has no text of its own.
CHeaderFile::CHeaderFile(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
                         const boost::filesystem::path& fileName, const std::string& includeGuard)
    : CFile(baseDir, subDir, fileName, true), _includeGuard(includeGuard) {}

// Writes while content() still resolves to this class; from the base destructor the guard would be
// missing.
CHeaderFile::~CHeaderFile() { writeOnDestruction(); }

boost::shared_ptr<CHeaderFile> CHeaderFile::create(const boost::filesystem::path& baseDir,
                                                   const boost::filesystem::path& subDir,
                                                   const boost::filesystem::path& fileName,
                                                   const std::string& includeGuard) {
  return boost::shared_ptr<CHeaderFile>(new CHeaderFile(baseDir, subDir, fileName, includeGuard));
}

boost::shared_ptr<CHeaderFile> CHeaderFile::create(const boost::filesystem::path& baseDir,
                                                   const boost::filesystem::path& subDir,
                                                   const boost::filesystem::path& fileName) {
  // The base folder is left out, so the guard does not change with the output location.
  return create(baseDir, subDir, fileName, generateIncludeGuard(subDir / fileName));
}

std::string CHeaderFile::generateIncludeGuard(const boost::filesystem::path& path) {
  // The leading "_" also keeps a path that starts with a digit a valid macro name: 3d/x.h gives
  // _3D_X_H_.
  std::string guard = "_" + util::pathToStdString(path);
  for (char& c : guard) {
    // Byte-wise and locale-free: the bytes of a non-ASCII character become "_" each.
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
      c = '_';
    }
  }
  return guard + "_";
}

std::string CHeaderFile::content() const {
  return "#ifndef " + _includeGuard + "\n#define " + _includeGuard + "\n\n" + CFile::content() +
         "\n#endif /* #ifndef " + _includeGuard + " */\n";
}

} // namespace c
} // namespace gen
} // namespace tessil
