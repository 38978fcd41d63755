#ifndef TYK_CAMERA_SCRIPTEDV4L2_H
#define TYK_CAMERA_SCRIPTEDV4L2_H

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tyk/camera/V4l2Io.h"

namespace tyk {
namespace camera {

/// Video4Linux2 nodes served from memory, for tests and benchmarks: capability, format, frame size
/// and interval enumeration, format and rate setting, memory-mapped buffers, streaming and a
/// non-blocking dequeue of scripted frames (EAGAIN when none is waiting). While streaming, a frame
/// goes into a queued buffer as soon as one is free, as a driver fills them. Safe to script from one
/// thread while another captures.
class ScriptedV4l2 : public V4l2Io {
public:
  /// One frame size of a pixel format, with its frame intervals (numerator, denominator).
  struct Size {
    std::uint32_t pixelFormat;
    unsigned int width;
    unsigned int height;
    std::vector<std::pair<unsigned int, unsigned int>> intervals;
  };
  struct Node {
    /// The entry in the folder, as "video0".
    std::string entry;
    std::string card;
    std::uint32_t capabilities;
    /// Pixel formats in enumeration order (sizes of formats not listed here are not offered).
    std::vector<std::uint32_t> pixelFormats;
    std::vector<Size> sizes;
  };

  explicit ScriptedV4l2(const std::string& folder = "/dev");

  void addNode(const Node& node);
  /// An entry that is no video node (or cannot be opened: `openError`).
  void addEntry(const std::string& entry, int openError = 0);
  /// Frame bytes the next dequeue delivers.
  void pushFrame(const std::string& entry, const std::vector<unsigned char>& bytes);
  /// The next dequeue fails with the error.
  void pushDequeueError(const std::string& entry, int error);
  /// Every request of this kind fails with the error (0: answers again).
  void failRequest(const std::string& entry, unsigned long request, int error);
  /// The bytes per line the node reports (0: its natural width).
  void setBytesPerLine(const std::string& entry, unsigned int bytes);

  bool streaming(const std::string& entry) const;
  int mappedBuffers() const;
  int openDescriptors() const;
  std::size_t pendingFrames(const std::string& entry) const;
  /// The size and pixel format set last.
  Size currentFormat(const std::string& entry) const;

  std::string folder() const override { return _folder; }
  std::vector<std::string> entries() const override;
  int open(const std::string& path, int flags) override;
  int close(int fd) override;
  int ioctl(int fd, unsigned long request, void* argument) override;
  void* mmap(std::size_t length, int fd, off_t offset) override;
  int munmap(void* address, std::size_t length) override;

private:
  struct Frame {
    std::vector<unsigned char> bytes;
    int error = 0;
  };
  /// A filled buffer (or a failure) waiting to be dequeued.
  struct Done {
    unsigned int index;
    std::uint32_t used;
    int error;
  };
  struct State {
    Node node;
    bool isNode = false;
    int openError = 0;
    std::map<unsigned long, int> failing;
    Size current{0, 0, 0, {}};
    std::pair<unsigned int, unsigned int> interval{1, 30};
    unsigned int bytesPerLine = 0;
    std::vector<std::vector<unsigned char>> buffers;
    std::vector<std::uint32_t> used;
    std::deque<unsigned int> queued;
    bool streaming = false;
    std::deque<Frame> frames;
    std::deque<Done> done;
  };
  /// As a driver does while streaming: scripted frames go into queued buffers as they come.
  void fill(State& s);
  State& state(const std::string& entry);
  unsigned int sizeImage(const State& s) const;
  unsigned int bytesPerLine(const State& s) const;
  int answer(State& s, unsigned long request, void* argument);

  mutable std::mutex _mutex;
  std::string _folder;
  std::vector<std::string> _order;
  std::map<std::string, State> _states;
  std::map<int, std::string> _open;
  int _nextFd = 200;
  int _mapped = 0;
};

} // namespace camera
} // namespace tyk

#endif
