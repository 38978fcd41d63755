/*
 * Both replace overloads run one sequence: follow the links, stat the target, create a temporary
 * file beside it, let the Fill write that file by name, sync it, rename it and sync the folder.
 * The overload for bytes only supplies writeAll as the Fill. The helpers report a failure through
 * errno or a text, which replace turns into the exception.
 */
#include "tessil/AtomicFileWriter.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>

#include "tessil/ErrorSavingXmlFileException.h"

namespace util {

namespace {

std::string systemError(int error) { return std::strerror(error); }

// A bare name such as "a.xml" has an empty parent path, which cannot be opened as a folder, so "."
// stands in for it.
boost::filesystem::path folderOf(const boost::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : boost::filesystem::path(".");
}

// A file name in the target's folder that no other save uses at the same time.
int createTemporary(const boost::filesystem::path& file, std::string& name) {
  // The process id separates processes and the counter separates saves within one: "a.xml" in
  // process 42 first gives ".a.xml.42_0.part".
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::ostringstream leaf;
    leaf << "." << file.filename().string() << "." << getpid() << "_" << counter++ << ".part";
    name = (folderOf(file) / leaf.str()).string();
    // O_EXCL fails on a name that exists, such as one left by an earlier process with the same id;
    // the next number is then tried.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
  errno = EEXIST;
  return -1;
}

bool syncFile(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool synced = ::fsync(fd) == 0;
  // close stands on the left so that it also runs after a failed sync.
  return ::close(fd) == 0 && synced;
}

// Makes a rename in the folder durable; a file system that cannot sync folders is taken as it is.
bool syncFolder(const boost::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  // EINVAL is how fsync says that it does not support this kind of file.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  return ::close(fd) == 0 && synced;
}

// Answers an empty text on success. Without O_CREAT the file must exist already, as replace
// ensures.
std::string writeAll(const std::string& name, const std::string& bytes) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) {
    return "Cannot open \"" + name + "\": " + systemError(errno);
  }
  std::string failure;
  for (std::size_t written = 0; written < bytes.size() && failure.empty();) {
    // A write may take only part: of 10 bytes with 4 taken, the next call starts at offset 4 with
    // 6 left. EINTR leaves the offset alone and tries again.
    const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno != EINTR) {
      failure = "Cannot write \"" + name + "\": " + systemError(errno);
    } else if (count > 0) {
      written += static_cast<std::size_t>(count);
    }
  }
  if (::close(fd) != 0 && failure.empty()) {
    failure = "Cannot write \"" + name + "\": " + systemError(errno);
  }
  return failure;
}

} // namespace

boost::filesystem::path AtomicFileWriter::target(const boost::filesystem::path& file) {
  boost::filesystem::path target = file;
  for (int hop = 0; hop < 40; ++hop) {
    boost::system::error_code error;
    if (!boost::filesystem::is_symlink(boost::filesystem::symlink_status(target, error))) {
      return target;
    }
    const boost::filesystem::path next = boost::filesystem::read_symlink(target, error);
    if (error) {
      return target;
    }
    // A relative link counts from the folder of the link: /a/link pointing to b/x gives /a/b/x.
    // The hop limit ends a cycle of links.
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

void AtomicFileWriter::replace(const boost::filesystem::path& file, const Fill& fill) {
  const boost::filesystem::path target = AtomicFileWriter::target(file);
  struct stat previous;
  const bool exists = ::stat(target.c_str(), &previous) == 0;
  // Checked on the mode bits, since the permission check lets the superuser write anything.
  if (exists && S_ISREG(previous.st_mode) && (previous.st_mode & 0222) == 0) {
    throw ErrorSavingXmlFileException(file, "The file \"" + target.string() + "\" is read-only.");
  }
  std::string temporary;
  const int fd = createTemporary(target, temporary);
  if (fd < 0) {
    throw ErrorSavingXmlFileException(file, "Cannot create a temporary file in \"" +
                                                folderOf(target).string() + "\": " + systemError(errno));
  }
  // The rename brings the temporary file's mode along, so the old bits must be on it beforehand.
  if (exists && S_ISREG(previous.st_mode)) {
    ::fchmod(fd, previous.st_mode & 07777);
  }
  ::close(fd);

  std::string failure;
  try {
    failure = fill(temporary);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  // Synced before the rename, or a crash could leave the target's name on incomplete contents.
  if (failure.empty() && !syncFile(temporary)) {
    failure = "Cannot write \"" + temporary + "\": " + systemError(errno);
  }
  if (failure.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) {
    failure = "Cannot replace the file: " + systemError(errno);
  }
  // The errno texts are already in failure, so unlink cannot disturb them.
  if (!failure.empty()) {
    ::unlink(temporary.c_str());
    throw ErrorSavingXmlFileException(file, failure);
  }
  if (!syncFolder(folderOf(target))) {
    throw ErrorSavingXmlFileException(file, "Cannot sync the folder \"" + folderOf(target).string() +
                                                "\": " + systemError(errno));
  }
}

void AtomicFileWriter::replace(const boost::filesystem::path& file, const std::string& bytes) {
  replace(file, [&bytes](const std::string& name) { return writeAll(name, bytes); });
}

} // namespace util
