#ifndef TESSIL_GEN_GENERATEDFILE_H
#define TESSIL_GEN_GENERATEDFILE_H

#include "tessil/gen/GeneratedText.h"

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace tessil {
namespace gen {

/// Generated text bound to a file below a base folder, written once: by
/// write(), or at the latest when the last owner releases it. The sub-folder
/// and the file name must stay below the base folder (relative, without "..").
///
/// A failed write throws util::ErrorCreatingDirectory or
/// util::ErrorWritingToFile and keeps the text, so the file stays unwritten and
/// a later write tries again. A failure during destruction is logged.
class GeneratedFile : public GeneratedText {
public:
  static boost::shared_ptr<GeneratedFile> create(const boost::filesystem::path& baseDir,
                                                 const boost::filesystem::path& subDir,
                                                 const boost::filesystem::path& fileName);
  ~GeneratedFile() override;

  std::string content() const override;
  /// Writes unless written already; an empty text is written only when force is set.
  virtual void write(bool force);
  virtual void write();

  const boost::filesystem::path& baseDir() const { return _baseDir; }
  const boost::filesystem::path& subDir() const { return _subDir; }
  bool isWritten() const { return _written; }
  boost::filesystem::path getRelativePath() const;
  boost::filesystem::path getFullPath() const;

protected:
  GeneratedFile(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
                const boost::filesystem::path& fileName);

  /// The last write, from the destructor of the most derived class while its
  /// content() is still whole; later destructors do not try again.
  void writeOnDestruction() noexcept;

private:
  boost::filesystem::path _baseDir;
  boost::filesystem::path _subDir;
  boost::filesystem::path _fileName;
  bool _written = false;
  bool _finalWritten = false;
};

} // namespace gen
} // namespace tessil

#endif
