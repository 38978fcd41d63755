#include "tyk/camera/V4l2Io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace tyk {
namespace camera {

namespace {

std::mutex& installMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<V4l2Io>& installed() {
  static std::shared_ptr<V4l2Io> io;
  return io;
}

} // namespace

V4l2Io::~V4l2Io() {}

std::shared_ptr<V4l2Io> V4l2Io::current() {
  std::lock_guard<std::mutex> lock(installMutex());
  if (!installed()) {
    installed() = std::make_shared<LinuxV4l2Io>();
  }
  return installed();
}

std::shared_ptr<V4l2Io> V4l2Io::install(std::shared_ptr<V4l2Io> io) {
  std::lock_guard<std::mutex> lock(installMutex());
  std::shared_ptr<V4l2Io> before = installed();
  installed() = io ? io : std::make_shared<LinuxV4l2Io>();
  return before;
}

LinuxV4l2Io::LinuxV4l2Io(const std::string& folder) : _folder(folder) {}

std::vector<std::string> LinuxV4l2Io::entries() const {
  std::vector<std::string> names;
  DIR* dir = ::opendir(_folder.c_str());
  if (!dir) {
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    names.push_back(entry->d_name);
  }
  ::closedir(dir);
  return names;
}

int LinuxV4l2Io::open(const std::string& path, int flags) { return ::open(path.c_str(), flags); }

int LinuxV4l2Io::close(int fd) { return ::close(fd); }

int LinuxV4l2Io::ioctl(int fd, unsigned long request, void* argument) {
  int result;
  do {
    result = ::ioctl(fd, request, argument);
  } while (result < 0 && errno == EINTR);
  return result;
}

void* LinuxV4l2Io::mmap(std::size_t length, int fd, off_t offset) {
  return ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, offset);
}

int LinuxV4l2Io::munmap(void* address, std::size_t length) { return ::munmap(address, length); }

} // namespace camera
} // namespace tyk
