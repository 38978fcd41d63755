#ifndef TYK_CAMERA_FRAMECONVERTER_H
#define TYK_CAMERA_FRAMECONVERTER_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "tyk/core/image/Image.h"

namespace tyk {
namespace camera {

/// How a captured frame lies in its buffer.
struct FrameLayout {
  /// The pixel format's four-character code (V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_MJPEG).
  std::uint32_t pixelFormat = 0;
  unsigned int width = 0;
  unsigned int height = 0;
  /// Bytes per row of packed formats; 0 for rows without padding.
  unsigned int bytesPerLine = 0;
};

/// The largest width and height of a frame.
static const unsigned int MaxFrameSide = 8192;

/// The four characters of a pixel format code, as "YUYV".
std::string fourcc(std::uint32_t code);

/// The frame as an 8-bit, three-channel BGR image: YUYV through OpenCV's BT.601 conversion, MJPEG
/// decoded by OpenCV. Throws tyk::core::Exception for another pixel format, a size of 0 or above
/// MaxFrameSide, a buffer shorter than the format needs, or a JPEG that does not decode.
tyk::core::image::Image convertFrame(const FrameLayout& layout, const unsigned char* data, std::size_t size);

} // namespace camera
} // namespace tyk

#endif
