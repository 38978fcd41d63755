/*
 * Writes buffered text to its file at most once, creating the folder when needed. A write checks
 * the paths, then the folder, and empties the buffer only after the stream has closed without
 * error, so a failure leaves the text for another try. Destructors use writeOnDestruction(), which
 * makes one last attempt and logs a failure instead of throwing.
 */
#include "tessil/gen/GeneratedFile.h"

#include "tessil/ErrorCreatingDirectory.h"
#include "tessil/ErrorWritingToFile.h"
#include "tessil/Log.h"

#include <boost/filesystem/operations.hpp>

#include <cerrno>
#include <fstream>
#include <system_error>

namespace fs = boost::filesystem;

namespace tessil {
namespace gen {

namespace {
// Judges by the path's text alone: "a/../b" is refused although it would end below the base.
bool leavesBase(const fs::path& p) {
  if (p.has_root_path()) {
    return true;
  }
  for (const fs::path& element : p) {
    if (element == "..") {
      return true;
    }
  }
  return false;
}
} // namespace

GeneratedFile::GeneratedFile(const fs::path& baseDir, const fs::path& subDir, const fs::path& fileName)
    : _baseDir(baseDir), _subDir(subDir), _fileName(fileName) {}

// The derived parts are gone here, so content() resolves to this class. A derived class that
// overrides it must call writeOnDestruction() in its own destructor.
GeneratedFile::~GeneratedFile() { writeOnDestruction(); }

boost::shared_ptr<GeneratedFile> GeneratedFile::create(const fs::path& baseDir, const fs::path& subDir,
                                                       const fs::path& fileName) {
  return boost::shared_ptr<GeneratedFile>(new GeneratedFile(baseDir, subDir, fileName));
}

std::string GeneratedFile::content() const { return GeneratedText::content(); }

fs::path GeneratedFile::getRelativePath() const { return _subDir / _fileName; }

fs::path GeneratedFile::getFullPath() const { return _baseDir / _subDir / _fileName; }

void GeneratedFile::write() { write(true); }

void GeneratedFile::write(bool force) {
  if (_written) {
    return;
  }
  const std::string text = content();
  if (text.empty() && !force) {
    return;
  }

  const fs::path folder = _baseDir / _subDir;
  if (leavesBase(_subDir)) {
    throw util::ErrorCreatingDirectory(folder, "the folder is not below the base folder");
  }
  const fs::path fullPath = getFullPath();
  if (leavesBase(_fileName)) {
    throw util::ErrorWritingToFile(fullPath, "the file is not below the base folder");
  }

  boost::system::error_code error;
  if (!fs::exists(folder, error)) {
    fs::create_directories(folder, error);
    if (error) {
      throw util::ErrorCreatingDirectory(folder, error.message());
    }
  } else if (!fs::is_directory(folder, error)) {
    throw util::ErrorCreatingDirectory(folder, "item already exists, but is not a directory!");
  }

  // Binary mode keeps "\n" as it is on Windows.
  std::ofstream out(fullPath.string(), std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out.is_open()) {
    throw util::ErrorWritingToFile(fullPath, "");
  }
  // Cleared so that a value found later stems from this write. The check follows close(), because
  // buffered bytes may fail only when flushed.
  errno = 0;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (out.fail()) {
    const int cause = errno;
    throw util::ErrorWritingToFile(fullPath, cause != 0 ? std::generic_category().message(cause)
                                                        : "the text was not written completely");
  }

  // From here on write() returns at once, even if new text is added.
  _written = true;
  clearBuffer();
}

void GeneratedFile::writeOnDestruction() noexcept {
  if (_finalWritten) {
    return;
  }
  // Set before the attempt, so the base destructors that follow skip it even after a failure.
  _finalWritten = true;
  try {
    write(false);
  } catch (const std::exception& e) {
    // Logging may throw as well, and an exception leaving this noexcept method would end the
    // program.
    try {
      tessil::Log::singleton() << tessil::Log::Error << e.what() << '\n';
    } catch (...) {
    }
  } catch (...) {
    try {
      tessil::Log::singleton() << tessil::Log::Error << "Writing " << getFullPath().string() << " failed."
                               << '\n';
    } catch (...) {
    }
  }
}

} // namespace gen
} // namespace tessil
