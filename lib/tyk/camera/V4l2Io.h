#ifndef TYK_CAMERA_V4L2IO_H
#define TYK_CAMERA_V4L2IO_H

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tyk {
namespace camera {

/// The operating-system calls the Video4Linux2 backend makes, so that something other than the
/// kernel can serve them. Each behaves as its POSIX namesake: -1 (MAP_FAILED for mmap) and errno
/// on failure.
class V4l2Io {
public:
  virtual ~V4l2Io();

  /// The folder holding the video device nodes.
  virtual std::string folder() const = 0;
  /// The folder's entry names; empty when it cannot be listed.
  virtual std::vector<std::string> entries() const = 0;
  virtual int open(const std::string& path, int flags) = 0;
  virtual int close(int fd) = 0;
  virtual int ioctl(int fd, unsigned long request, void* argument) = 0;
  virtual void* mmap(std::size_t length, int fd, off_t offset) = 0;
  virtual int munmap(void* address, std::size_t length) = 0;

  /// The calls cameras made from now on use (the kernel's on "/dev" unless something else was
  /// installed).
  static std::shared_ptr<V4l2Io> current();
  /// Installs `io` (null: the kernel's calls again); returns the one installed before.
  static std::shared_ptr<V4l2Io> install(std::shared_ptr<V4l2Io> io);
};

/// The kernel's calls on the nodes of one folder.
class LinuxV4l2Io : public V4l2Io {
public:
  explicit LinuxV4l2Io(const std::string& folder = "/dev");

  std::string folder() const override { return _folder; }
  std::vector<std::string> entries() const override;
  int open(const std::string& path, int flags) override;
  int close(int fd) override;
  int ioctl(int fd, unsigned long request, void* argument) override;
  void* mmap(std::size_t length, int fd, off_t offset) override;
  int munmap(void* address, std::size_t length) override;

private:
  std::string _folder;
};

} // namespace camera
} // namespace tyk

#endif
