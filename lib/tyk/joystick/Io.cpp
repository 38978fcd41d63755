/*
 * Passes the joystick library's device calls straight to POSIX and leaves the process-wide choice
 * of implementation to Installed, with LinuxIo as its default type.
 */
#include "tyk/joystick/Io.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "tyk/core/FolderEntries.h"
#include "tyk/core/Installable.h"

namespace tyk {
namespace joystick {

typedef tyk::core::Installable<Io, LinuxIo> Installed;

Io::~Io() {}

std::shared_ptr<Io> Io::current() { return Installed::current(); }

std::shared_ptr<Io> Io::install(std::shared_ptr<Io> io) { return Installed::install(io); }

LinuxIo::LinuxIo(const std::string& folder) : _folder(folder) {}

std::vector<std::string> LinuxIo::entries() const { return tyk::core::folderEntries(_folder); }

// The leading :: selects the system call; without it the name would resolve to this class's own
// member, as in the functions below.
int LinuxIo::open(const std::string& path, int flags) { return ::open(path.c_str(), flags); }

ssize_t LinuxIo::read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }

int LinuxIo::ioctl(int fd, unsigned long request, void* argument) { return ::ioctl(fd, request, argument); }

int LinuxIo::close(int fd) { return ::close(fd); }

} // namespace joystick
} // namespace tyk
