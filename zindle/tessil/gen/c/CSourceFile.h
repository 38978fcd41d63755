#ifndef TESSIL_GEN_C_CSOURCEFILE_H
#define TESSIL_GEN_C_CSOURCEFILE_H

#include "tessil/gen/c/CFile.h"

#include <boost/shared_ptr.hpp>

namespace tessil {
namespace gen {
namespace c {

/// A generated C source; without text it has no content, whatever its includes.
class CSourceFile : public CFile {
public:
  static boost::shared_ptr<CSourceFile> create(const boost::filesystem::path& baseDir,
                                               const boost::filesystem::path& subDir,
                                               const boost::filesystem::path& fileName);
  ~CSourceFile() override;

private:
  CSourceFile(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
              const boost::filesystem::path& fileName);
};

} // namespace c
} // namespace gen
} // namespace tessil

#endif
