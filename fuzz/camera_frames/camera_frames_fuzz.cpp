// Frame conversion over arbitrary format fields, sizes and buffers. The input:
//
//   kind (uint8)   0 YUYV, 1 MJPEG, 2 JPEG, 3 the next four bytes as the pixel format code
//   width (uint16), height (uint16), bytes per line (uint16)
//   the rest       the frame buffer
//
// A frame either converts to a BGR image of a size within the limits or is refused with
// tyk::core::Exception.
#include <linux/videodev2.h>

#include <cstddef>
#include <cstdint>

#include "FuzzBytes.h"
#include "tyk/camera/FrameConverter.h"
#include "tyk/core/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzBytes input(data, size);
  tyk::camera::FrameLayout layout;
  std::size_t header = 7;
  switch (input.byte() % 4) {
  case 0:
    layout.pixelFormat = V4L2_PIX_FMT_YUYV;
    break;
  case 1:
    layout.pixelFormat = V4L2_PIX_FMT_MJPEG;
    break;
  case 2:
    layout.pixelFormat = V4L2_PIX_FMT_JPEG;
    break;
  default:
    layout.pixelFormat = input.value<std::uint32_t>();
    header += 4;
  }
  layout.width = input.value<std::uint16_t>();
  layout.height = input.value<std::uint16_t>();
  layout.bytesPerLine = input.value<std::uint16_t>();
  const std::size_t offset = size < header ? size : header;
  try {
    const tyk::core::image::Image image = tyk::camera::convertFrame(layout, data + offset, size - offset);
    const auto& info = image.info();
    if (image.isNull() || info.format != tyk::core::image::BGR || info.width == 0 || info.height == 0 ||
        info.width > tyk::camera::MaxFrameSide || info.height > tyk::camera::MaxFrameSide) {
      __builtin_trap();
    }
  } catch (const tyk::core::Exception&) {
  }
  return 0;
}
