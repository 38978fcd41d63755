/*
 * Answers the Video4Linux2 calls of a capture program from per-entry state in memory. Scripted
 * frames wait in a node's list until it streams and a buffer is queued; fill() then copies them
 * into that buffer and moves them to the done list, from which VIDIOC_DQBUF hands them out. A
 * caller sets the format, requests, maps and queues buffers, and then switches streaming on.
 * Public calls that touch shared state take the one mutex, while the private helpers expect it to
 * be held already.
 */
#include "tyk/camera/ScriptedV4l2.h"

#include <linux/videodev2.h>
#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace tyk {
namespace camera {

namespace {

// Position of the buffer index inside the offset that VIDIOC_QUERYBUF reports. The offset is a
// token and not a distance in memory: buffer 2 gets 2 << 20 = 2097152, and mmap() shifts it back
// to 2. Both places must use the same shift.
const unsigned int BufferOffsetShift = 20;

void copyText(unsigned char* target, std::size_t size, const std::string& text) {
  std::memset(target, 0, size);
  // Copies at most size - 1 bytes, so the zeroed last byte always ends the text; a 32-byte field
  // keeps 31 characters. The size must be at least 1.
  std::memcpy(target, text.c_str(), std::min(size - 1, text.size()));
}

} // namespace

ScriptedV4l2::ScriptedV4l2(const std::string& folder) : _folder(folder) {}

// Finds the entry's state or creates it, recording new names in _order because the map would sort
// them. Frames and failures can thus be scripted before addNode(). References into the map stay
// valid when other entries are added.
ScriptedV4l2::State& ScriptedV4l2::state(const std::string& entry) {
  auto it = _states.find(entry);
  if (it == _states.end()) {
    _order.push_back(entry);
    it = _states.emplace(entry, State()).first;
  }
  return it->second;
}

void ScriptedV4l2::addNode(const Node& node) {
  std::lock_guard<std::mutex> lock(_mutex);
  State& s = state(node.entry);
  // Adding an entry again replaces its description but keeps scripted frames, failures and the
  // open error.
  s.node = node;
  s.isNode = true;
  if (!node.sizes.empty()) {
    s.current = node.sizes.front();
    if (!s.current.intervals.empty()) {
      s.interval = s.current.intervals.front();
    }
  }
}

void ScriptedV4l2::addEntry(const std::string& entry, int openError) {
  std::lock_guard<std::mutex> lock(_mutex);
  state(entry).openError = openError;
}

void ScriptedV4l2::pushFrame(const std::string& entry, const std::vector<unsigned char>& bytes) {
  std::lock_guard<std::mutex> lock(_mutex);
  State& s = state(entry);
  s.frames.push_back(Frame{bytes, 0});
  fill(s);
}

void ScriptedV4l2::pushDequeueError(const std::string& entry, int error) {
  std::lock_guard<std::mutex> lock(_mutex);
  State& s = state(entry);
  s.frames.push_back(Frame{{}, error});
  fill(s);
}

// Moves scripted items on for as long as possible. It runs after each event that can unblock one:
// a new item, a queued buffer or the start of streaming. With buffers 0 and 1 queued and frames A,
// B and C, A goes to 0 and B to 1, while C waits until a buffer is queued again.
void ScriptedV4l2::fill(State& s) {
  while (s.streaming && !s.frames.empty()) {
    const Frame& frame = s.frames.front();
    if (frame.error != 0) {
      // A failure needs no buffer, but it still waits behind earlier frames, so errors surface at
      // their scripted place.
      s.done.push_back(Done{0, 0, frame.error});
    } else if (s.queued.empty()) {
      // The frame stays at the front, which holds back everything behind it and preserves the
      // order.
      return;
    } else {
      const unsigned int index = s.queued.front();
      s.queued.pop_front();
      std::vector<unsigned char>& memory = s.buffers[index];
      // A frame larger than the buffer is cut to the buffer's size, and the count becomes the
      // bytesused of the dequeue.
      const std::size_t count = std::min(memory.size(), frame.bytes.size());
      std::memcpy(memory.data(), frame.bytes.data(), count);
      s.done.push_back(Done{index, static_cast<std::uint32_t>(count), 0});
    }
    s.frames.pop_front();
  }
}

void ScriptedV4l2::failRequest(const std::string& entry, unsigned long request, int error) {
  std::lock_guard<std::mutex> lock(_mutex);
  state(entry).failing[request] = error;
}

void ScriptedV4l2::setBytesPerLine(const std::string& entry, unsigned int bytes) {
  std::lock_guard<std::mutex> lock(_mutex);
  state(entry).bytesPerLine = bytes;
}

bool ScriptedV4l2::streaming(const std::string& entry) const {
  std::lock_guard<std::mutex> lock(_mutex);
  // Looks the entry up without state(), which would create an unknown one and make it appear in
  // entries().
  const auto it = _states.find(entry);
  return it != _states.end() && it->second.streaming;
}

int ScriptedV4l2::mappedBuffers() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _mapped;
}

int ScriptedV4l2::openDescriptors() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return static_cast<int>(_open.size());
}

std::size_t ScriptedV4l2::pendingFrames(const std::string& entry) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const auto it = _states.find(entry);
  // Counts items not yet dequeued, whether still waiting for a buffer or already in one; scripted
  // errors count too.
  return it == _states.end() ? 0 : it->second.frames.size() + it->second.done.size();
}

ScriptedV4l2::Size ScriptedV4l2::currentFormat(const std::string& entry) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const auto it = _states.find(entry);
  return it == _states.end() ? Size{0, 0, 0, {}} : it->second.current;
}

std::vector<std::string> ScriptedV4l2::entries() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _order;
}

int ScriptedV4l2::open(const std::string& path, int) {
  std::lock_guard<std::mutex> lock(_mutex);
  const std::string prefix = _folder + "/";
  // The folder prefix must match exactly: with the folder "/dev", "/dev/video0" finds the entry
  // "video0", and a path elsewhere fails with ENOENT.
  const auto it =
      path.compare(0, prefix.size(), prefix) == 0 ? _states.find(path.substr(prefix.size())) : _states.end();
  if (it == _states.end()) {
    errno = ENOENT;
    return -1;
  }
  if (it->second.openError != 0) {
    errno = it->second.openError;
    return -1;
  }
  _open[_nextFd] = it->first;
  // Descriptor numbers only go up, so a closed one isn't handed out again and its later use gives
  // EBADF.
  return _nextFd++;
}

int ScriptedV4l2::close(int fd) {
  std::lock_guard<std::mutex> lock(_mutex);
  if (_open.erase(fd) == 0) {
    errno = EBADF;
    return -1;
  }
  return 0;
}

unsigned int ScriptedV4l2::bytesPerLine(const State& s) const {
  if (s.current.pixelFormat != V4L2_PIX_FMT_YUYV) {
    return 0;
  }
  // YUYV takes two bytes per pixel, so a width of 640 gives 1280 unless setBytesPerLine() scripted
  // a padded row.
  return s.bytesPerLine != 0 ? s.bytesPerLine : s.current.width * 2;
}

unsigned int ScriptedV4l2::sizeImage(const State& s) const {
  if (s.current.pixelFormat == V4L2_PIX_FMT_YUYV) {
    return bytesPerLine(s) * s.current.height;
  }
  // Compressed frames vary in length, so this is room for one and not an exact size: 640 x 480
  // gives 921600 + 4096 = 925696 bytes.
  return s.current.width * s.current.height * 3 + 4096;
}

int ScriptedV4l2::ioctl(int fd, unsigned long request, void* argument) {
  std::lock_guard<std::mutex> lock(_mutex);
  const auto open = _open.find(fd);
  if (open == _open.end()) {
    errno = EBADF;
    return -1;
  }
  State& s = _states[open->second];
  // Looked up before the node check, so a scripted failure also applies to an entry that is no
  // video node. A stored 0 counts as no failure.
  const auto failing = s.failing.find(request);
  if (failing != s.failing.end() && failing->second != 0) {
    errno = failing->second;
    return -1;
  }
  if (!s.isNode) {
    errno = ENOTTY;
    return -1;
  }
  return answer(s, request, argument);
}

int ScriptedV4l2::answer(State& s, unsigned long request, void* argument) {
  switch (request) {
  case VIDIOC_QUERYCAP: {
    auto* capability = static_cast<v4l2_capability*>(argument);
    std::memset(capability, 0, sizeof *capability);
    copyText(capability->driver, sizeof capability->driver, "scripted");
    copyText(capability->card, sizeof capability->card, s.node.card);
    capability->device_caps = s.node.capabilities;
    // V4L2_CAP_DEVICE_CAPS tells the caller that device_caps is filled in and describes this node.
    capability->capabilities = s.node.capabilities | V4L2_CAP_DEVICE_CAPS;
    return 0;
  }
  case VIDIOC_ENUM_FMT: {
    auto* description = static_cast<v4l2_fmtdesc*>(argument);
    if (description->type != V4L2_BUF_TYPE_VIDEO_CAPTURE ||
        description->index >= s.node.pixelFormats.size()) {
      errno = EINVAL;
      return -1;
    }
    description->pixelformat = s.node.pixelFormats[description->index];
    return 0;
  }
  case VIDIOC_ENUM_FRAMESIZES: {
    auto* size = static_cast<v4l2_frmsizeenum*>(argument);
    std::uint32_t n = 0;
    for (const Size& offered : s.node.sizes) {
      // The short circuit advances n only on sizes of the requested format, so the index counts
      // within that format. Given YUYV 640x480, MJPEG 1280x720 and YUYV 320x240, index 1 for YUYV
      // yields 320x240.
      if (offered.pixelFormat == size->pixel_format && n++ == size->index) {
        size->type = V4L2_FRMSIZE_TYPE_DISCRETE;
        size->discrete.width = offered.width;
        size->discrete.height = offered.height;
        return 0;
      }
    }
    errno = EINVAL;
    return -1;
  }
  case VIDIOC_ENUM_FRAMEINTERVALS: {
    auto* interval = static_cast<v4l2_frmivalenum*>(argument);
    for (const Size& offered : s.node.sizes) {
      if (offered.pixelFormat == interval->pixel_format && offered.width == interval->width &&
          offered.height == interval->height && interval->index < offered.intervals.size()) {
        interval->type = V4L2_FRMIVAL_TYPE_DISCRETE;
        interval->discrete.numerator = offered.intervals[interval->index].first;
        interval->discrete.denominator = offered.intervals[interval->index].second;
        return 0;
      }
    }
    errno = EINVAL;
    return -1;
  }
  case VIDIOC_G_FMT:
  case VIDIOC_S_FMT: {
    auto* format = static_cast<v4l2_format*>(argument);
    if (format->type != V4L2_BUF_TYPE_VIDEO_CAPTURE) {
      errno = EINVAL;
      return -1;
    }
    if (request == VIDIOC_S_FMT) {
      // Buffers are sized for the current format, so it can't change while they exist. Switching
      // streaming off is not enough; the caller must also request 0 buffers.
      if (s.streaming || !s.buffers.empty()) {
        errno = EBUSY;
        return -1;
      }
      // As drivers do, a size or format not offered becomes the nearest offered one: here the first.
      const Size* chosen = s.node.sizes.empty() ? nullptr : &s.node.sizes.front();
      for (const Size& offered : s.node.sizes) {
        if (offered.pixelFormat == format->fmt.pix.pixelformat && offered.width == format->fmt.pix.width &&
            offered.height == format->fmt.pix.height) {
          chosen = &offered;
        }
      }
      if (chosen) {
        s.current = *chosen;
      }
    }
    // Shared by both requests: the caller's structure gets the format really in effect, which
    // after VIDIOC_S_FMT may differ from the one asked for.
    format->fmt.pix.width = s.current.width;
    format->fmt.pix.height = s.current.height;
    format->fmt.pix.pixelformat = s.current.pixelFormat;
    format->fmt.pix.field = V4L2_FIELD_NONE;
    format->fmt.pix.bytesperline = bytesPerLine(s);
    format->fmt.pix.sizeimage = sizeImage(s);
    return 0;
  }
  case VIDIOC_G_PARM:
  case VIDIOC_S_PARM: {
    auto* parameters = static_cast<v4l2_streamparm*>(argument);
    if (request == VIDIOC_S_PARM) {
      // The offered interval nearest to the one asked for.
      const double wanted = parameters->parm.capture.timeperframe.denominator == 0
                                ? 0.0
                                : static_cast<double>(parameters->parm.capture.timeperframe.numerator) /
                                      parameters->parm.capture.timeperframe.denominator;
      // A negative value means nothing has been compared yet. For a wanted 1000/30000, the offer
      // 1/30 has distance 0 and beats 1/15. On a tie the earlier offer stays, and a wanted 0.0
      // picks the shortest interval.
      double best = -1.0;
      for (const auto& offered : s.current.intervals) {
        const double distance = std::abs(static_cast<double>(offered.first) / offered.second - wanted);
        if (best < 0.0 || distance < best) {
          best = distance;
          s.interval = offered;
        }
      }
    }
    std::memset(&parameters->parm, 0, sizeof parameters->parm);
    parameters->parm.capture.capability = V4L2_CAP_TIMEPERFRAME;
    parameters->parm.capture.timeperframe.numerator = s.interval.first;
    parameters->parm.capture.timeperframe.denominator = s.interval.second;
    return 0;
  }
  case VIDIOC_REQBUFS: {
    auto* buffers = static_cast<v4l2_requestbuffers*>(argument);
    if (buffers->memory != V4L2_MEMORY_MMAP || s.streaming) {
      errno = EINVAL;
      return -1;
    }
    // Grants exactly the count asked for, sized for the current format; a count of 0 frees the
    // buffers. Reassigning the vectors ends the life of pointers that mmap() gave out, so callers
    // unmap first.
    s.buffers.assign(buffers->count, std::vector<unsigned char>(sizeImage(s)));
    s.used.assign(buffers->count, 0);
    s.queued.clear();
    return 0;
  }
  case VIDIOC_QUERYBUF: {
    auto* buffer = static_cast<v4l2_buffer*>(argument);
    if (buffer->index >= s.buffers.size()) {
      errno = EINVAL;
      return -1;
    }
    buffer->length = static_cast<std::uint32_t>(s.buffers[buffer->index].size());
    buffer->m.offset = buffer->index << BufferOffsetShift;
    return 0;
  }
  case VIDIOC_QBUF: {
    auto* buffer = static_cast<v4l2_buffer*>(argument);
    // A buffer already in the queue is refused, as it would otherwise be filled twice.
    if (buffer->index >= s.buffers.size() ||
        std::find(s.queued.begin(), s.queued.end(), buffer->index) != s.queued.end()) {
      errno = EINVAL;
      return -1;
    }
    s.queued.push_back(buffer->index);
    fill(s);
    return 0;
  }
  case VIDIOC_DQBUF: {
    auto* buffer = static_cast<v4l2_buffer*>(argument);
    if (!s.streaming) {
      errno = EINVAL;
      return -1;
    }
    if (s.done.empty()) {
      // Nothing is filled yet: the call returns at once instead of waiting, as on a descriptor
      // opened with O_NONBLOCK.
      errno = EAGAIN;
      return -1;
    }
    const Done done = s.done.front();
    s.done.pop_front();
    // The failure has been removed from the list, so it is reported once and the next dequeue goes
    // on with what follows.
    if (done.error != 0) {
      errno = done.error;
      return -1;
    }
    buffer->index = done.index;
    buffer->bytesused = done.used;
    buffer->length = static_cast<std::uint32_t>(s.buffers[done.index].size());
    return 0;
  }
  case VIDIOC_STREAMON:
    if (s.buffers.empty()) {
      errno = EINVAL;
      return -1;
    }
    s.streaming = true;
    // Delivers frames that were scripted before streaming began into the buffers already queued.
    fill(s);
    return 0;
  case VIDIOC_STREAMOFF:
    s.streaming = false;
    // Both lists are dropped, including frames filled but not dequeued. Frames still waiting for a
    // buffer survive for the next start, and the buffers themselves stay allocated.
    s.queued.clear();
    s.done.clear();
    return 0;
  default:
    errno = ENOTTY;
    return -1;
  }
}

void* ScriptedV4l2::mmap(std::size_t length, int fd, off_t offset) {
  std::lock_guard<std::mutex> lock(_mutex);
  const auto open = _open.find(fd);
  if (open == _open.end()) {
    errno = EBADF;
    return MAP_FAILED;
  }
  State& s = _states[open->second];
  const std::size_t index = static_cast<std::size_t>(offset) >> BufferOffsetShift;
  if (index >= s.buffers.size() || length > s.buffers[index].size()) {
    errno = EINVAL;
    return MAP_FAILED;
  }
  ++_mapped;
  // The caller gets the buffer's own memory, so what fill() writes there is visible without
  // another copy.
  return s.buffers[index].data();
}

int ScriptedV4l2::munmap(void*, std::size_t) {
  std::lock_guard<std::mutex> lock(_mutex);
  --_mapped;
  return 0;
}

} // namespace camera
} // namespace tyk
