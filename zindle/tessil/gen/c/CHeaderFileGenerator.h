#ifndef TESSIL_GEN_C_CHEADERFILEGENERATOR_H
#define TESSIL_GEN_C_CHEADERFILEGENERATOR_H

#include "tessil/gen/FileGenerator.h"
#include "tessil/gen/c/CHeaderFile.h"

namespace tessil {
namespace gen {
namespace c {

/// A generator writing into a header file, its own or one shared with others.
class CHeaderFileGenerator : public FileGenerator {
public:
  CHeaderFileGenerator(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
                       const boost::filesystem::path& fileName)
      : CHeaderFileGenerator(CHeaderFile::create(baseDir, subDir, fileName)) {}
  explicit CHeaderFileGenerator(const boost::shared_ptr<CHeaderFile>& headerFile)
      : FileGenerator(headerFile), _headerFile(headerFile) {}
  ~CHeaderFileGenerator() override = default;

  boost::shared_ptr<CHeaderFile> headerFile() const { return _headerFile; }

private:
  boost::shared_ptr<CHeaderFile> _headerFile;
};

} // namespace c
} // namespace gen
} // namespace tessil

#endif
