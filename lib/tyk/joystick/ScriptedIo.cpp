/*
 * Plays the part of the joystick folder and its driver: the scripting calls fill entries kept by
 * name, and open, read, ioctl and close answer from them with a return value and errno, as the
 * system calls do. open hands out a number and notes in _open which entry it stands for; the other
 * three calls begin by looking that number up and fail with EBADF when it is not open. The script
 * belongs to the entry and not to the descriptor, so what one open leaves unread goes to the next.
 * Calls that touch the entries hold the one mutex.
 */
#include "tyk/joystick/ScriptedIo.h"

#include <linux/joystick.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tyk/joystick/EventDecoder.h"

namespace tyk {
namespace joystick {

ScriptedIo::ScriptedIo(const std::string& folder) : _folder(folder) {}

// Finds the entry or creates it, noting a new name in _order just once so that scripting it again
// does not list it twice. It takes no lock: the caller must already hold _mutex, which cannot be
// locked twice by one thread.
ScriptedIo::Entry& ScriptedIo::entry(const std::string& name) {
  auto it = _entries.find(name);
  if (it == _entries.end()) {
    _order.push_back(name);
    it = _entries.emplace(name, Entry()).first;
  }
  return it->second;
}

// For a known name this replaces the kind, counts and name but keeps the script, the open error
// and the counters.
void ScriptedIo::addController(const std::string& name, int axes, int buttons,
                               const std::string& controller) {
  std::lock_guard<std::mutex> lock(_mutex);
  Entry& e = entry(name);
  e.controller = true;
  e.axes = axes;
  e.buttons = buttons;
  e.name = controller;
}

void ScriptedIo::addFile(const std::string& name) {
  std::lock_guard<std::mutex> lock(_mutex);
  entry(name).controller = false;
}

void ScriptedIo::failOpen(const std::string& name, int error) {
  std::lock_guard<std::mutex> lock(_mutex);
  entry(name).openError = error;
}

void ScriptedIo::pushEvent(const std::string& name, std::int16_t value, std::uint8_t type,
                           std::uint8_t number, std::uint32_t time) {
  // Same layout as the kernel's js_event: time in bytes 0 to 3, value in 4 and 5, type in 6,
  // number in 7, in the machine's byte order.
  std::vector<unsigned char> bytes(EventSize);
  std::memcpy(bytes.data(), &time, 4);
  std::memcpy(bytes.data() + 4, &value, 2);
  bytes[6] = type;
  bytes[7] = number;
  // pushBytes takes the lock, so it must not be held here.
  pushBytes(name, bytes);
}

void ScriptedIo::pushBytes(const std::string& name, const std::vector<unsigned char>& bytes) {
  std::lock_guard<std::mutex> lock(_mutex);
  Piece piece;
  piece.bytes = bytes;
  entry(name).script.push_back(piece);
}

void ScriptedIo::pushError(const std::string& name, int error) {
  std::lock_guard<std::mutex> lock(_mutex);
  Piece piece;
  piece.error = error;
  entry(name).script.push_back(piece);
}

void ScriptedIo::unplug(const std::string& name) {
  std::lock_guard<std::mutex> lock(_mutex);
  entry(name).unplugged = true;
}

void ScriptedIo::setNextDescriptor(int fd) {
  std::lock_guard<std::mutex> lock(_mutex);
  _nextFd = fd;
}

int ScriptedIo::opens(const std::string& name) const {
  std::lock_guard<std::mutex> lock(_mutex);
  // Uses find so that asking about an unknown name does not add it to the listing.
  const auto it = _entries.find(name);
  return it == _entries.end() ? 0 : it->second.opens;
}

int ScriptedIo::openNow(const std::string& name) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const auto it = _entries.find(name);
  return it == _entries.end() ? 0 : it->second.openNow;
}

std::size_t ScriptedIo::pendingPieces(const std::string& name) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const auto it = _entries.find(name);
  return it == _entries.end() ? 0 : it->second.script.size();
}

std::vector<std::string> ScriptedIo::entries() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _order;
}

int ScriptedIo::open(const std::string& path, int) {
  std::lock_guard<std::mutex> lock(_mutex);
  // The slash is part of the prefix, so what follows is the bare entry name: "/dev/input/js0"
  // looks up "js0".
  const std::string prefix = _folder + "/";
  const auto it = path.compare(0, prefix.size(), prefix) == 0 ? _entries.find(path.substr(prefix.size()))
                                                              : _entries.end();
  if (it == _entries.end()) {
    errno = ENOENT;
    return -1;
  }
  if (it->second.openError != 0) {
    errno = it->second.openError;
    return -1;
  }
  // Failed opens have returned by now and are not counted.
  ++it->second.opens;
  ++it->second.openNow;
  _open[_nextFd] = it->first;
  return _nextFd++;
}

ssize_t ScriptedIo::read(int fd, void* buffer, std::size_t size) {
  std::lock_guard<std::mutex> lock(_mutex);
  const auto open = _open.find(fd);
  if (open == _open.end()) {
    errno = EBADF;
    return -1;
  }
  // Entries are never erased, so the name held in _open is still there and [] creates nothing.
  Entry& e = _entries[open->second];
  // Tested before the script, so pieces still queued are not delivered after an unplug.
  if (e.unplugged) {
    errno = ENODEV;
    return -1;
  }
  if (e.script.empty()) {
    errno = EAGAIN;
    return -1;
  }
  Piece& piece = e.script.front();
  if (piece.error != 0) {
    errno = piece.error;
    e.script.pop_front();
    return -1;
  }
  // A piece of 8 bytes read with size 5 gives 5 bytes, then the remaining 3. An empty piece
  // returns 0, which a caller sees as the end of the file.
  const std::size_t count = std::min(size, piece.bytes.size() - piece.at);
  if (count > 0) {
    std::memcpy(buffer, piece.bytes.data() + piece.at, count);
  }
  piece.at += count;
  if (piece.at == piece.bytes.size()) {
    e.script.pop_front();
  }
  return static_cast<ssize_t>(count);
}

int ScriptedIo::ioctl(int fd, unsigned long request, void* argument) {
  std::lock_guard<std::mutex> lock(_mutex);
  const auto open = _open.find(fd);
  if (open == _open.end()) {
    errno = EBADF;
    return -1;
  }
  const Entry& e = _entries[open->second];
  if (!e.controller) {
    errno = ENOTTY;
    return -1;
  }
  if (e.unplugged) {
    errno = ENODEV;
    return -1;
  }
  if (request == JSIOCGAXES) {
    *static_cast<unsigned char*>(argument) = static_cast<unsigned char>(e.axes);
    return 0;
  }
  if (request == JSIOCGBUTTONS) {
    *static_cast<unsigned char*>(argument) = static_cast<unsigned char>(e.buttons);
    return 0;
  }
  // The buffer size is encoded in the request number itself, so type, number and direction are
  // compared and the size is left out.
  if (_IOC_TYPE(request) == 'j' && _IOC_NR(request) == _IOC_NR(JSIOCGNAME(0)) &&
      _IOC_DIR(request) == _IOC_READ) {
    // As the driver: at most the buffer's size, terminated when there is room.
    const std::size_t room = _IOC_SIZE(request);
    // The + 1 counts the terminator: a name of 12 characters copies 13 bytes, while one of 200 in
    // a buffer of 128 copies 128 and has no terminator.
    const std::size_t count = std::min(room, e.name.size() + 1);
    std::memcpy(argument, e.name.c_str(), count);
    return static_cast<int>(count);
  }
  errno = ENOTTY;
  return -1;
}

int ScriptedIo::close(int fd) {
  std::lock_guard<std::mutex> lock(_mutex);
  const auto open = _open.find(fd);
  if (open == _open.end()) {
    errno = EBADF;
    return -1;
  }
  --_entries[open->second].openNow;
  _open.erase(open);
  return 0;
}

} // namespace joystick
} // namespace tyk
