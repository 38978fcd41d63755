/*
 * Passes each operation of the V4l2Io interface on to the operating system and keeps the instance
 * that cameras use. Lookup and replacement go through one Installable, which names LinuxV4l2Io as
 * the type behind the interface. Results and errno reach the caller unchanged, except that an
 * interrupted ioctl is repeated first.
 */
#include "tyk/camera/V4l2Io.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include "tyk/core/FolderEntries.h"
#include "tyk/core/Installable.h"

namespace tyk {
namespace camera {

typedef tyk::core::Installable<V4l2Io, LinuxV4l2Io> Installed;

V4l2Io::~V4l2Io() {}

std::shared_ptr<V4l2Io> V4l2Io::current() { return Installed::current(); }

std::shared_ptr<V4l2Io> V4l2Io::install(std::shared_ptr<V4l2Io> io) { return Installed::install(io); }

LinuxV4l2Io::LinuxV4l2Io(const std::string& folder) : _folder(folder) {}

std::vector<std::string> LinuxV4l2Io::entries() const { return tyk::core::folderEntries(_folder); }

int LinuxV4l2Io::open(const std::string& path, int flags) { return ::open(path.c_str(), flags); }

int LinuxV4l2Io::close(int fd) { return ::close(fd); }

int LinuxV4l2Io::ioctl(int fd, unsigned long request, void* argument) {
  int result;
  // A signal can end the call early with EINTR, which says nothing about the device. Any other
  // error, such as EAGAIN, leaves the loop at once with errno intact.
  do {
    result = ::ioctl(fd, request, argument);
  } while (result < 0 && errno == EINTR);
  return result;
}

void* LinuxV4l2Io::mmap(std::size_t length, int fd, off_t offset) {
  // A shared mapping makes the driver's writes visible here.
  return ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, offset);
}

int LinuxV4l2Io::munmap(void* address, std::size_t length) { return ::munmap(address, length); }

} // namespace camera
} // namespace tyk
