#ifndef TESSIL_GEN_C_CSOURCEFILEGENERATOR_H
#define TESSIL_GEN_C_CSOURCEFILEGENERATOR_H

#include "tessil/gen/FileGenerator.h"
#include "tessil/gen/c/CSourceFile.h"

namespace tessil {
namespace gen {
namespace c {

/// A generator writing into a source file, its own or one shared with others.
class CSourceFileGenerator : public FileGenerator {
public:
  CSourceFileGenerator(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
                       const boost::filesystem::path& fileName)
      : CSourceFileGenerator(CSourceFile::create(baseDir, subDir, fileName)) {}
  explicit CSourceFileGenerator(const boost::shared_ptr<CSourceFile>& sourceFile)
      : FileGenerator(sourceFile), _sourceFile(sourceFile) {}
  ~CSourceFileGenerator() override = default;

  boost::shared_ptr<CSourceFile> sourceFile() const { return _sourceFile; }

private:
  boost::shared_ptr<CSourceFile> _sourceFile;
};

} // namespace c
} // namespace gen
} // namespace tessil

#endif
