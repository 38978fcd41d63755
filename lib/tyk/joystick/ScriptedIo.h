#ifndef TYK_JOYSTICK_SCRIPTEDIO_H
#define TYK_JOYSTICK_SCRIPTEDIO_H

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tyk/joystick/Io.h"

namespace tyk {
namespace joystick {

/// A joystick folder served from memory, for tests and simulated runs: entries in a given order,
/// each a controller (answering the axis, button and name requests) or a plain file (answering
/// none), with scripted reads. A read hands out at most one scripted piece (or what remains of
/// it), so pieces split events where a test wants; an empty script reads as EAGAIN. Safe to script
/// from one thread while another reads.
class ScriptedIo : public Io {
public:
  explicit ScriptedIo(const std::string& folder = "/dev/input");

  /// Appends an entry to the listing. A controller answers the requests with its counts and name.
  void addController(const std::string& entry, int axes, int buttons, const std::string& name);
  void addFile(const std::string& entry);
  /// Opening the entry fails with the error (0: opens again).
  void failOpen(const std::string& entry, int error);
  /// Events or bytes the next reads of the entry deliver (kept across opens).
  void pushEvent(const std::string& entry, std::int16_t value, std::uint8_t type, std::uint8_t number,
                 std::uint32_t time = 0);
  void pushBytes(const std::string& entry, const std::vector<unsigned char>& bytes);
  /// One read fails with this error (EINTR, EIO, ...), in script order.
  void pushError(const std::string& entry, int error);
  /// From now on every read fails with ENODEV (the controller was unplugged).
  void unplug(const std::string& entry);

  /// The descriptor the next open hands out (and the following ones counting up from it).
  void setNextDescriptor(int fd);

  /// How often the entry was opened, and how many of its descriptors are open now.
  int opens(const std::string& entry) const;
  int openNow(const std::string& entry) const;
  /// Scripted reads not yet delivered.
  std::size_t pendingPieces(const std::string& entry) const;

  std::string folder() const override { return _folder; }
  std::vector<std::string> entries() const override;
  int open(const std::string& path, int flags) override;
  ssize_t read(int fd, void* buffer, std::size_t size) override;
  int ioctl(int fd, unsigned long request, void* argument) override;
  int close(int fd) override;

private:
  struct Piece {
    std::vector<unsigned char> bytes;
    std::size_t at = 0;
    int error = 0;
  };
  struct Entry {
    bool controller = false;
    int axes = 0;
    int buttons = 0;
    std::string name;
    int openError = 0;
    bool unplugged = false;
    std::deque<Piece> script;
    int opens = 0;
    int openNow = 0;
  };
  Entry& entry(const std::string& name);

  mutable std::mutex _mutex;
  std::string _folder;
  std::vector<std::string> _order;
  std::map<std::string, Entry> _entries;
  /// Open descriptors and the entry each reads.
  std::map<int, std::string> _open;
  int _nextFd = 100;
};

} // namespace joystick
} // namespace tyk

#endif
