#ifndef TESSIL_GEN_C_CHEADERFILE_H
#define TESSIL_GEN_C_CHEADERFILE_H

#include "tessil/gen/c/CFile.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace tessil {
namespace gen {
namespace c {

/// A generated C header inside an include guard. Its content is never empty,
/// so an unwritten header is always written at the latest on destruction.
class CHeaderFile : public CFile {
public:
  static boost::shared_ptr<CHeaderFile> create(const boost::filesystem::path& baseDir,
                                               const boost::filesystem::path& subDir,
                                               const boost::filesystem::path& fileName,
                                               const std::string& includeGuard);
  /// The guard follows from sub-folder / file name.
  static boost::shared_ptr<CHeaderFile> create(const boost::filesystem::path& baseDir,
                                               const boost::filesystem::path& subDir,
                                               const boost::filesystem::path& fileName);
  ~CHeaderFile() override;

  /// "_", the path upper-cased with every byte that is no ASCII letter or digit
  /// turned into "_", then "_": sdf/sdf.h gives _SDF_SDF_H_.
  static std::string generateIncludeGuard(const boost::filesystem::path& path);
  const std::string& includeGuard() const { return _includeGuard; }

  std::string content() const override;

private:
  CHeaderFile(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
              const boost::filesystem::path& fileName, const std::string& includeGuard);

  std::string _includeGuard;
};

} // namespace c
} // namespace gen
} // namespace tessil

#endif
