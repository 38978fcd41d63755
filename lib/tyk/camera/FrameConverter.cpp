/*
 * Turns a raw capture buffer into a BGR image, choosing the path by pixel format in convertFrame.
 * YUYV frames are checked against the layout's size and row stride, then converted; JPEG frames
 * take their size from their own header instead. Both paths check the size before allocating
 * through bgrImage, whose matrix view lets OpenCV write directly into the returned image.
 */
#include "tyk/camera/FrameConverter.h"

#include <linux/videodev2.h>

#include <cstring>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "tyk/core/Exception.h"

namespace tyk {
namespace camera {

using tyk::core::Exception;
using tyk::core::image::Image;
using tyk::core::image::ImageInfo;

namespace {

void checkSize(unsigned int width, unsigned int height) {
  // Zero is refused here because fromYuyv later computes height - 1 in unsigned arithmetic, which
  // would wrap.
  if (width == 0 || height == 0 || width > MaxFrameSide || height > MaxFrameSide) {
    throw Exception(TYK_MESSAGE("tyk::camera::FrameConverter", "Frame size %1x%2 is not supported.")
                        .arg(width)
                        .arg(height));
  }
}

/// A BGR image whose pixels OpenCV writes in place.
Image bgrImage(unsigned int width, unsigned int height, cv::Mat& view) {
  Image image(ImageInfo(width, height, tyk::core::image::BGR));
  // The view borrows the image's memory without owning it, and takes the image's step because rows
  // may be padded.
  view = cv::Mat(static_cast<int>(height), static_cast<int>(width), CV_8UC3, image.data(),
                 static_cast<std::size_t>(image.step()));
  return image;
}

Image fromYuyv(const FrameLayout& layout, const unsigned char* data, std::size_t size) {
  checkSize(layout.width, layout.height);
  // YUYV packs two pixels into four bytes that share one U and one V, so an odd width would split
  // a pair.
  if (layout.width % 2 != 0) {
    throw Exception(
        TYK_MESSAGE("tyk::camera::FrameConverter", "A YUYV frame of odd width %1 is not supported.")
            .arg(layout.width));
  }
  const std::size_t row = static_cast<std::size_t>(layout.width) * 2;
  // A stride of 0 is taken to mean tightly packed rows.
  const std::size_t step = layout.bytesPerLine == 0 ? row : layout.bytesPerLine;
  if (step < row) {
    throw Exception(TYK_MESSAGE("tyk::camera::FrameConverter",
                                "A YUYV row of %1 bytes is shorter than its %2 bytes of pixels.")
                        .arg(step)
                        .arg(row));
  }
  // The last row needs no padding: 640x480 with a stride of 1408 needs 1408 * 479 + 1280 = 675712
  // bytes.
  const std::size_t needed = step * (layout.height - 1) + row;
  if (!data || size < needed) {
    throw Exception(
        TYK_MESSAGE("tyk::camera::FrameConverter", "The frame buffer holds %1 bytes, %2 are needed.")
            .arg(size)
            .arg(needed));
  }
  const cv::Mat source(static_cast<int>(layout.height), static_cast<int>(layout.width), CV_8UC2,
                       const_cast<unsigned char*>(data), step);
  cv::Mat target;
  Image image = bgrImage(layout.width, layout.height, target);
  // The target already has the right size and type, so cvtColor keeps its buffer and the pixels
  // land in image.
  cv::cvtColor(source, target, cv::COLOR_YUV2BGR_YUYV);
  return image;
}

/// The frame size a JPEG's header gives, found without decoding; false when there is none.
bool jpegSize(const unsigned char* data, std::size_t size, unsigned int& width, unsigned int& height) {
  if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) {
    return false;
  }
  std::size_t at = 2;
  // Each step needs two marker bytes and two length bytes; a segment length running past the end
  // also ends the loop.
  while (at + 4 <= size) {
    if (data[at] != 0xFF) {
      return false;
    }
    const unsigned char marker = data[at + 1];
    // Extra 0xFF bytes may pad the space before a marker, so move on by one and look again.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    // These markers stand alone and carry no length field.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    // The length is big-endian and counts its own two bytes but not the marker: a segment at 2
    // with length 16 puts the next marker at 20.
    const std::size_t length = (static_cast<std::size_t>(data[at + 2]) << 8) | data[at + 3];
    // C4, C8 and CC lie in the start-of-frame range but are not frame headers.
    const bool frameHeader =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frameHeader) {
      if (at + 9 > size) {
        return false;
      }
      // One precision byte follows the length, then height before width; bytes 0x01 0xE0 give 480.
      height = (static_cast<unsigned int>(data[at + 5]) << 8) | data[at + 6];
      width = (static_cast<unsigned int>(data[at + 7]) << 8) | data[at + 8];
      return true;
    }
    if (length < 2) {
      return false;
    }
    at += 2 + length;
  }
  return false;
}

Image fromJpeg(const unsigned char* data, std::size_t size) {
  unsigned int width = 0;
  unsigned int height = 0;
  if (!data || !jpegSize(data, size, width, height)) {
    throw Exception(
        TYK_MESSAGE("tyk::camera::FrameConverter", "The JPEG frame is corrupt: no frame header."));
  }
  // Checked before decoding, so that a corrupt header cannot ask for a huge image.
  checkSize(width, height);
  // Decoded straight into the image when the frame has the size its header gives (as it has);
  // copied over otherwise.
  cv::Mat target;
  Image image = bgrImage(width, height, target);
  // imdecode may reallocate target, so the original address is kept to tell afterwards whether it
  // decoded in place.
  unsigned char* const pixels = target.data;
  try {
    const cv::Mat buffer(1, static_cast<int>(size), CV_8UC1, const_cast<unsigned char*>(data));
    // Applying an EXIF rotation could swap the sides, and the result would no longer match the
    // size from the header.
    cv::imdecode(buffer, cv::IMREAD_COLOR | cv::IMREAD_IGNORE_ORIENTATION, &target);
  } catch (const cv::Exception& e) {
    throw Exception(
        TYK_MESSAGE("tyk::camera::FrameConverter", "The JPEG frame is corrupt: %1").arg(e.what()));
  }
  if (target.empty() || target.type() != CV_8UC3) {
    throw Exception(TYK_MESSAGE("tyk::camera::FrameConverter", "The JPEG frame is corrupt."));
  }
  if (target.data == pixels) {
    return image;
  }
  // This size differs from the one checked earlier, so the limits are applied again before
  // allocating.
  checkSize(static_cast<unsigned int>(target.cols), static_cast<unsigned int>(target.rows));
  cv::Mat copy;
  Image decoded =
      bgrImage(static_cast<unsigned int>(target.cols), static_cast<unsigned int>(target.rows), copy);
  target.copyTo(copy);
  return decoded;
}

} // namespace

// The lowest byte comes first, so 0x56595559 gives "YUYV"; unprintable bytes become '?' to keep
// error messages readable.
std::string fourcc(std::uint32_t code) {
  std::string text;
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>((code >> (8 * i)) & 0xFF);
    text += (c >= 32 && c < 127) ? c : '?';
  }
  return text;
}

Image convertFrame(const FrameLayout& layout, const unsigned char* data, std::size_t size) {
  // fromJpeg passes the size to OpenCV as an int, so larger values must be refused before that
  // cast.
  if (size > 0x7FFFFFFF) {
    throw Exception(TYK_MESSAGE("tyk::camera::FrameConverter", "The frame buffer is too large."));
  }
  switch (layout.pixelFormat) {
  case V4L2_PIX_FMT_YUYV:
    return fromYuyv(layout, data, size);
  case V4L2_PIX_FMT_MJPEG:
  case V4L2_PIX_FMT_JPEG:
    return fromJpeg(data, size);
  default:
    throw Exception(TYK_MESSAGE("tyk::camera::FrameConverter", "The pixel format %1 is not supported.")
                        .arg(fourcc(layout.pixelFormat)));
  }
}

} // namespace camera
} // namespace tyk
