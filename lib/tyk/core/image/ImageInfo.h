#ifndef TYK_CORE_IMAGE_IMAGEINFO_H
#define TYK_CORE_IMAGE_IMAGEINFO_H

#include <cstdint>

#include "tyk/core/image/Format.h"

namespace tyk {
namespace core {
namespace image {

/// Size and pixel format of an image. The row step is the image's own
/// (Image::step) and may exceed width * channels.
class ImageInfo {
public:
  ImageInfo(unsigned int width = 0, unsigned int height = 0, Format format = None)
      : width(width), height(height), channels(0), bytesPerChannel(0), format(format) {
    init();
  }

  /// Sets channels and bytes per channel from the format; leaves both alone
  /// for None and values outside the enumeration.
  void init() {
    const int n = numChannels(format);
    if (n > 0) {
      channels = n;
      bytesPerChannel = 1;
    }
  }

  /// Largest channel count and bytes per channel that a record may hold.
  static const int MaxChannels = 4;
  static const int MaxBytesPerChannel = 1;

  /// channels * bytesPerChannel. Throws tyk::core::Exception when channels is
  /// outside 0 to MaxChannels or bytesPerChannel outside 0 to
  /// MaxBytesPerChannel (fields set by hand).
  int bytesPerPixel() const;
  /// width * bytesPerPixel(), without overflow; throws as bytesPerPixel.
  std::uint64_t rowBytes() const;

  /// False when fields set by hand give a pixel fewer bytes than its format
  /// reads and writes; such pixels are neither read nor painted.
  bool pixelHoldsFormat() const { return bytesPerPixel() >= numChannels(format); }

  bool operator!=(const ImageInfo& o) const {
    return width != o.width || height != o.height || channels != o.channels ||
           bytesPerChannel != o.bytesPerChannel || format != o.format;
  }

  unsigned int width;
  unsigned int height;
  int channels;
  int bytesPerChannel;
  Format format;
};

} // namespace image
} // namespace core
} // namespace tyk

#endif
