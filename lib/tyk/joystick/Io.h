#ifndef TYK_JOYSTICK_IO_H
#define TYK_JOYSTICK_IO_H

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace tyk {
namespace joystick {

/// The operating-system calls the joystick library makes, so that they can be served by something
/// other than the kernel. Each call behaves as its POSIX namesake: -1 and errno on failure.
class Io {
public:
  virtual ~Io();

  /// The folder holding the joystick device files.
  virtual std::string folder() const = 0;
  /// The names of the folder's entries in the order the listing gives them; empty when the folder
  /// is missing or unreadable.
  virtual std::vector<std::string> entries() const = 0;
  virtual int open(const std::string& path, int flags) = 0;
  virtual ssize_t read(int fd, void* buffer, std::size_t size) = 0;
  virtual int ioctl(int fd, unsigned long request, void* argument) = 0;
  virtual int close(int fd) = 0;

  /// The calls used by joysticks made from now on in this process (the Linux calls on "/dev/input"
  /// unless something else was installed).
  static std::shared_ptr<Io> current();
  /// Installs `io` for joysticks made from now on (null: the Linux calls again); returns the one
  /// installed before.
  static std::shared_ptr<Io> install(std::shared_ptr<Io> io);
};

/// The kernel's calls, on the device files of one folder.
class LinuxIo : public Io {
public:
  explicit LinuxIo(const std::string& folder = "/dev/input");

  std::string folder() const override { return _folder; }
  std::vector<std::string> entries() const override;
  int open(const std::string& path, int flags) override;
  ssize_t read(int fd, void* buffer, std::size_t size) override;
  int ioctl(int fd, unsigned long request, void* argument) override;
  int close(int fd) override;

private:
  std::string _folder;
};

} // namespace joystick
} // namespace tyk

#endif
