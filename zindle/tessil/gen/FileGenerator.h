#ifndef TESSIL_GEN_FILEGENERATOR_H
#define TESSIL_GEN_FILEGENERATOR_H

#include "tessil/gen/GeneratedFile.h"
#include "tessil/gen/Generator.h"

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

namespace tessil {
namespace gen {

/// A generator that writes into a generated file; several generators may share one file.
class FileGenerator : public Generator {
public:
  FileGenerator(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
                const boost::filesystem::path& fileName)
      : _file(GeneratedFile::create(baseDir, subDir, fileName)) {}
  explicit FileGenerator(const boost::shared_ptr<GeneratedFile>& file) : _file(file) {}
  ~FileGenerator() override = default;

  GeneratedFile& file() { return *_file; }
  boost::shared_ptr<GeneratedFile> filePtr() const { return _file; }

private:
  boost::shared_ptr<GeneratedFile> _file;
};

} // namespace gen
} // namespace tessil

#endif
