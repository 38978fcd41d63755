/*
 * Captures from a Video4Linux2 device through a V4l2Io, using memory-mapped buffers that circulate
 * between driver and program. Opening lists the discrete formats, setFormat() picks one by its
 * identifier, start() maps and queues the buffers, and sample() dequeues what is filled, converts
 * the newest frame and queues its buffer again. _started tells whether streaming is on, and
 * _layout holds the frame layout read at the start. The class takes no lock of its own.
 */
#include "tyk/camera/V4l2Camera.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/mman.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "tyk/core/Exception.h"

namespace tyk {
namespace camera {

using tyk::core::Exception;

namespace {

/// Buffers asked for when streaming starts.
const unsigned int BufferCount = 4;
/// Upper bounds of the enumerations, against drivers that never end a list.
const unsigned int MaxEnumerated = 256;

/// The system's own text for the last failure (errno), as the system gives it.
std::string systemError() { return std::strerror(errno); }

// Keeps the list to the pixel formats that convertFrame() accepts; others would be selectable but
// fail on each frame.
bool offered(std::uint32_t pixelFormat) {
  return pixelFormat == V4L2_PIX_FMT_YUYV || pixelFormat == V4L2_PIX_FMT_MJPEG;
}

std::uint32_t codeOf(const std::string& text) {
  std::uint32_t code = 0;
  for (std::size_t i = 0; i < 4 && i < text.size(); ++i) {
    // The first character lands in the lowest byte, as V4L2 codes are built: "YUYV" becomes
    // 0x56595559. The cast to unsigned char keeps a negative char from setting the higher bytes.
    code |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
  }
  return code;
}

/// The number after "video", or -1 for any other name.
long nodeNumber(const std::string& name) {
  // At most 14 characters leave nine digits, so the largest number is 999999999. That fits even a
  // 32-bit long, and std::stol can't throw for overflow.
  if (name.compare(0, 5, "video") != 0 || name.size() == 5 || name.size() > 14) {
    return -1;
  }
  for (std::size_t i = 5; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) {
      return -1;
    }
  }
  return std::stol(name.substr(5));
}

std::string textOf(const unsigned char* bytes, std::size_t size) {
  const char* text = reinterpret_cast<const char*>(bytes);
  // strnlen stops at the field's size, since a name that fills the whole field may lack a
  // terminating zero.
  return std::string(text, strnlen(text, size));
}

} // namespace

std::vector<V4l2Camera::Node> V4l2Camera::nodes(V4l2Io& io) {
  std::vector<std::pair<long, std::string>> numbered;
  for (const std::string& entry : io.entries()) {
    const long number = nodeNumber(entry);
    if (number >= 0) {
      numbered.emplace_back(number, entry);
    }
  }
  // Orders by number first, so video2 comes before video10; sorting the names as text would turn
  // them round.
  std::sort(numbered.begin(), numbered.end());
  std::vector<Node> result;
  for (const auto& entry : numbered) {
    const std::string path = io.folder() + "/" + entry.second;
    const int fd = io.open(path, O_RDWR | O_NONBLOCK);
    if (fd < 0) {
      continue;
    }
    v4l2_capability capability;
    std::memset(&capability, 0, sizeof capability);
    if (io.ioctl(fd, VIDIOC_QUERYCAP, &capability) == 0) {
      // For a driver that sets V4L2_CAP_DEVICE_CAPS, capabilities covers the whole physical device
      // and device_caps this one node. Without the distinction, a camera's metadata node could be
      // listed as a capture node.
      const std::uint32_t caps =
          (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps : capability.capabilities;
      if ((caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING)) {
        result.push_back(Node{textOf(capability.card, sizeof capability.card) + " (" + path + ")", path});
      }
    }
    io.close(fd);
  }
  return result;
}

V4l2Camera::V4l2Camera(std::shared_ptr<V4l2Io> io, const std::string& path)
    : _io(std::move(io)), _path(path) {
  // O_NONBLOCK makes VIDIOC_DQBUF fail with EAGAIN when no frame is ready, which is how sample()
  // knows that it has emptied the queue.
  _fd = _io->open(path, O_RDWR | O_NONBLOCK);
  if (_fd < 0) {
    throw Exception(TYK_MESSAGE("tyk::camera::V4l2Camera", "Unable to open the camera %1: %2.")
                        .arg(path)
                        .arg(systemError()));
  }
  enumerate();
}

V4l2Camera::~V4l2Camera() {
  // Must come before the close, because switching the stream off and freeing the buffers need the
  // descriptor.
  stop();
  _io->close(_fd);
}

// Builds one Format for each pair of size and frame interval, with its position in _formats as the
// identifier. A size offered at 30 and 15 frames per second thus takes two entries. A failing
// request is the normal end of each enumeration and raises no error.
void V4l2Camera::enumerate() {
  _formats.clear();
  for (unsigned int f = 0; f < MaxEnumerated; ++f) {
    v4l2_fmtdesc description;
    std::memset(&description, 0, sizeof description);
    description.index = f;
    description.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (_io->ioctl(_fd, VIDIOC_ENUM_FMT, &description) < 0) {
      break;
    }
    if (!offered(description.pixelformat)) {
      continue;
    }
    for (unsigned int s = 0; s < MaxEnumerated; ++s) {
      v4l2_frmsizeenum size;
      std::memset(&size, 0, sizeof size);
      size.index = s;
      size.pixel_format = description.pixelformat;
      // A stepwise or continuous range arrives as a single answer of another type, so it ends the
      // list and adds no sizes.
      if (_io->ioctl(_fd, VIDIOC_ENUM_FRAMESIZES, &size) < 0 || size.type != V4L2_FRMSIZE_TYPE_DISCRETE) {
        break;
      }
      Format format;
      format.width = size.discrete.width;
      format.height = size.discrete.height;
      format.pixelFormat = fourcc(description.pixelformat);
      bool rated = false;
      for (unsigned int i = 0; i < MaxEnumerated; ++i) {
        v4l2_frmivalenum interval;
        std::memset(&interval, 0, sizeof interval);
        interval.index = i;
        interval.pixel_format = description.pixelformat;
        interval.width = format.width;
        interval.height = format.height;
        if (_io->ioctl(_fd, VIDIOC_ENUM_FRAMEINTERVALS, &interval) < 0 ||
            interval.type != V4L2_FRMIVAL_TYPE_DISCRETE) {
          break;
        }
        // Skipped to keep the division below from a zero divisor and to keep 0 free for sizes
        // without a known rate.
        if (interval.discrete.numerator == 0 || interval.discrete.denominator == 0) {
          continue;
        }
        // The driver gives seconds per frame, so the fraction is inverted: 1001/30000 becomes
        // about 29.97 frames per second.
        format.fps = static_cast<double>(interval.discrete.denominator) / interval.discrete.numerator;
        format.id = _formats.size();
        _formats.append(format);
        rated = true;
      }
      // A size without a usable interval is still selectable; its rate of 0 makes setFormat()
      // leave the rate alone.
      if (!rated) {
        format.fps = 0.0;
        format.id = _formats.size();
        _formats.append(format);
      }
    }
  }
}

tyk::core::Vector<Format> V4l2Camera::formats(bool refresh) {
  // While streaming, a refresh is ignored and the known list returned, so the identifiers stay put
  // during capture.
  if (refresh && !_started) {
    enumerate();
  }
  return _formats;
}

void V4l2Camera::setFormat(int id) {
  if (id < 0 || id >= _formats.size()) {
    throw Exception(TYK_MESSAGE("tyk::camera::CameraDevice", "The camera offers no format %1.").arg(id));
  }
  const Format wanted = _formats.at(id);
  const bool restart = _started;
  // Drivers refuse a new format with EBUSY while buffers are allocated, so capture ends first. If
  // setting the format then fails, the exception leaves the camera stopped.
  stop();
  v4l2_format format;
  std::memset(&format, 0, sizeof format);
  format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  format.fmt.pix.width = wanted.width;
  format.fmt.pix.height = wanted.height;
  format.fmt.pix.pixelformat = codeOf(wanted.pixelFormat);
  format.fmt.pix.field = V4L2_FIELD_ANY;
  // The driver may accept the request yet choose another size, so start() reads the format back
  // instead of relying on the wanted one.
  if (_io->ioctl(_fd, VIDIOC_S_FMT, &format) < 0) {
    throw Exception(TYK_MESSAGE("tyk::camera::V4l2Camera", "Unable to set the format %1: %2.")
                        .arg(wanted.toString())
                        .arg(systemError()));
  }
  if (wanted.fps > 0.0) {
    v4l2_streamparm parameters;
    std::memset(&parameters, 0, sizeof parameters);
    parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    parameters.parm.capture.timeperframe.numerator = 1000;
    // A numerator of 1000 keeps three decimals of the rate, and 0.5 rounds to the nearest: 29.97
    // gives 1000/29970 and 30 gives 1000/30000.
    parameters.parm.capture.timeperframe.denominator = static_cast<std::uint32_t>(wanted.fps * 1000.0 + 0.5);
    // A camera that keeps its rate still delivers the format.
    _io->ioctl(_fd, VIDIOC_S_PARM, &parameters);
  }
  if (restart) {
    start();
  }
}

v4l2_format V4l2Camera::readFormat() {
  v4l2_format format;
  std::memset(&format, 0, sizeof format);
  format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (_io->ioctl(_fd, VIDIOC_G_FMT, &format) < 0) {
    throw Exception(
        TYK_MESSAGE("tyk::camera::V4l2Camera", "Unable to read the camera's format: %1.").arg(systemError()));
  }
  return format;
}

Format V4l2Camera::currentFormat() {
  const v4l2_format format = readFormat();
  Format current;
  current.width = format.fmt.pix.width;
  current.height = format.fmt.pix.height;
  current.pixelFormat = fourcc(format.fmt.pix.pixelformat);
  v4l2_streamparm parameters;
  std::memset(&parameters, 0, sizeof parameters);
  parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (_io->ioctl(_fd, VIDIOC_G_PARM, &parameters) == 0 &&
      parameters.parm.capture.timeperframe.numerator != 0) {
    current.fps = static_cast<double>(parameters.parm.capture.timeperframe.denominator) /
                  parameters.parm.capture.timeperframe.numerator;
  }
  // Only a format equal to a listed one gets its identifier; otherwise the id keeps the default of
  // Format.
  for (const Format& listed : _formats) {
    if (listed == current) {
      current.id = listed.id;
      break;
    }
  }
  return current;
}

FrameLayout V4l2Camera::layout() {
  const v4l2_format format = readFormat();
  FrameLayout layout;
  layout.pixelFormat = format.fmt.pix.pixelformat;
  layout.width = format.fmt.pix.width;
  layout.height = format.fmt.pix.height;
  layout.bytesPerLine = format.fmt.pix.bytesperline;
  return layout;
}

void V4l2Camera::start() {
  if (_started) {
    return;
  }
  // Read once per start. The format can't change while buffers are allocated, so the layout holds
  // for the frames until stop().
  _layout = layout();
  v4l2_requestbuffers request;
  std::memset(&request, 0, sizeof request);
  request.count = BufferCount;
  request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  request.memory = V4L2_MEMORY_MMAP;
  if (_io->ioctl(_fd, VIDIOC_REQBUFS, &request) < 0) {
    throw Exception(TYK_MESSAGE("tyk::camera::V4l2Camera", "Unable to start capturing: no buffers: %1.")
                        .arg(systemError()));
  }
  if (request.count == 0) {
    throw Exception(
        TYK_MESSAGE("tyk::camera::V4l2Camera", "Unable to start capturing: the camera gave no buffers."));
  }
  try {
    // The driver may grant another number than BufferCount, so the loop follows the count it wrote
    // back, up to 32. Buffers are added in index order, which lets sample() use the driver's index
    // for _buffers.
    for (unsigned int i = 0; i < request.count && i < 32; ++i) {
      v4l2_buffer buffer;
      std::memset(&buffer, 0, sizeof buffer);
      buffer.index = i;
      buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      buffer.memory = V4L2_MEMORY_MMAP;
      if (_io->ioctl(_fd, VIDIOC_QUERYBUF, &buffer) < 0) {
        throw Exception(
            TYK_MESSAGE("tyk::camera::V4l2Camera", "Unable to start capturing: buffer %1 unknown: %2.")
                .arg(i)
                .arg(systemError()));
      }
      void* start = _io->mmap(buffer.length, _fd, static_cast<off_t>(buffer.m.offset));
      if (start == MAP_FAILED) {
        throw Exception(
            TYK_MESSAGE("tyk::camera::V4l2Camera", "Unable to start capturing: buffer %1 not mapped: %2.")
                .arg(i)
                .arg(systemError()));
      }
      // Recorded before it is queued, so that a throw from queue() still gets this mapping undone
      // by releaseBuffers().
      _buffers.push_back(Buffer{start, buffer.length});
      queue(i);
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (_io->ioctl(_fd, VIDIOC_STREAMON, &type) < 0) {
      throw Exception(
          TYK_MESSAGE("tyk::camera::V4l2Camera", "Unable to start capturing: %1.").arg(systemError()));
    }
  } catch (...) {
    // _started is still false here, so stop() would do nothing and the mappings have to be
    // released directly.
    releaseBuffers();
    throw;
  }
  _started = true;
}

void V4l2Camera::queue(unsigned int index) {
  v4l2_buffer buffer;
  std::memset(&buffer, 0, sizeof buffer);
  buffer.index = index;
  buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  buffer.memory = V4L2_MEMORY_MMAP;
  if (_io->ioctl(_fd, VIDIOC_QBUF, &buffer) < 0) {
    throw Exception(
        TYK_MESSAGE("tyk::camera::V4l2Camera", "Unable to queue a capture buffer: %1.").arg(systemError()));
  }
}

void V4l2Camera::releaseBuffers() {
  // Unmapping comes first because a driver may refuse to free buffers that are still mapped. The
  // request for 0 buffers then frees them, so a new format can be set.
  for (const Buffer& buffer : _buffers) {
    _io->munmap(buffer.start, buffer.length);
  }
  _buffers.clear();
  v4l2_requestbuffers request;
  std::memset(&request, 0, sizeof request);
  request.count = 0;
  request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  request.memory = V4L2_MEMORY_MMAP;
  _io->ioctl(_fd, VIDIOC_REQBUFS, &request);
}

void V4l2Camera::stop() {
  if (!_started) {
    return;
  }
  v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  // Takes the queued buffers back from the driver before their memory is unmapped. The result is
  // ignored so that a camera that has gone away is still released.
  _io->ioctl(_fd, VIDIOC_STREAMOFF, &type);
  releaseBuffers();
  _started = false;
}

tyk::core::image::Image V4l2Camera::sample() {
  if (!_started) {
    return tyk::core::image::Image();
  }
  // Every filled buffer is taken; all but the newest go straight back to the driver.
  int newest = -1;
  std::size_t used = 0;
  // Bounded because a fast camera could refill returned buffers forever; four buffers allow five
  // dequeues. With 0, 1 and 2 filled, taking 1 returns 0, taking 2 returns 1, and EAGAIN then
  // leaves 2 to convert.
  for (std::size_t taken = 0; taken <= _buffers.size(); ++taken) {
    v4l2_buffer buffer;
    std::memset(&buffer, 0, sizeof buffer);
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (_io->ioctl(_fd, VIDIOC_DQBUF, &buffer) < 0) {
      if (errno == EAGAIN) {
        break;
      }
      // The text is built before queue() runs, since its request could overwrite errno.
      const tyk::core::Message message =
          TYK_MESSAGE("tyk::camera::V4l2Camera", "Unable to take a frame: %1.").arg(systemError());
      if (newest >= 0) {
        // The frame held so far is given up, but its buffer goes back; otherwise each failure
        // would leave the driver one buffer fewer.
        queue(static_cast<unsigned int>(newest));
      }
      throw Exception(message);
    }
    if (buffer.index >= _buffers.size()) {
      if (newest >= 0) {
        queue(static_cast<unsigned int>(newest));
      }
      throw Exception(TYK_MESSAGE("tyk::camera::V4l2Camera", "The camera returned an unknown buffer."));
    }
    if (newest >= 0) {
      queue(static_cast<unsigned int>(newest));
    }
    newest = static_cast<int>(buffer.index);
    // Limits the driver's byte count to the mapped length, so the conversion can't read past the
    // buffer.
    used = std::min<std::size_t>(buffer.bytesused, _buffers[buffer.index].length);
  }
  if (newest < 0) {
    return tyk::core::image::Image();
  }
  tyk::core::image::Image image;
  try {
    // Reads straight from the mapped memory, so the buffer may be queued only afterwards; the
    // driver could otherwise overwrite the frame during conversion.
    image = convertFrame(_layout, static_cast<const unsigned char*>(_buffers[newest].start), used);
  } catch (...) {
    // A frame that can't be converted, such as a damaged JPEG, costs that frame alone: its buffer
    // returns to the driver and the next call can go on.
    queue(static_cast<unsigned int>(newest));
    throw;
  }
  queue(static_cast<unsigned int>(newest));
  return image;
}

} // namespace camera
} // namespace tyk
