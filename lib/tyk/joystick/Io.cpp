#include "tyk/joystick/Io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <mutex>

namespace tyk {
namespace joystick {

namespace {

std::mutex& installMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<Io>& installed() {
  static std::shared_ptr<Io> io;
  return io;
}

} // namespace

Io::~Io() {}

std::shared_ptr<Io> Io::current() {
  std::lock_guard<std::mutex> lock(installMutex());
  if (!installed()) {
    installed() = std::make_shared<LinuxIo>();
  }
  return installed();
}

std::shared_ptr<Io> Io::install(std::shared_ptr<Io> io) {
  std::lock_guard<std::mutex> lock(installMutex());
  std::shared_ptr<Io> before = installed();
  installed() = io ? io : std::make_shared<LinuxIo>();
  return before;
}

LinuxIo::LinuxIo(const std::string& folder) : _folder(folder) {}

std::vector<std::string> LinuxIo::entries() const {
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

int LinuxIo::open(const std::string& path, int flags) { return ::open(path.c_str(), flags); }

ssize_t LinuxIo::read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }

int LinuxIo::ioctl(int fd, unsigned long request, void* argument) { return ::ioctl(fd, request, argument); }

int LinuxIo::close(int fd) { return ::close(fd); }

} // namespace joystick
} // namespace tyk
