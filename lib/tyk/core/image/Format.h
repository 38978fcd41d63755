#ifndef TYK_CORE_IMAGE_FORMAT_H
#define TYK_CORE_IMAGE_FORMAT_H

#include <string>

namespace tyk {
namespace core {
namespace image {

/// Pixel format; every format but None has one byte per channel.
enum Format : int {
  None = 0,
  RGB = 1,
  BGR = 2,
  BGRA = 3,
  Gray = 4,
  ThreeChannel = 5,
  HSV = 6,
  YCbCr = 7,
  HLS = 8
};

/// Channels per pixel of the format; 0 for None and for values outside the enumeration.
int numChannels(Format format);

/// Display name of the format (channel -1) or of one of its channels, as
/// "RGB" or "Red"; empty for a channel the format does not have.
std::string friendlyName(Format format, int channel = -1);

} // namespace image
} // namespace core
} // namespace tyk

#endif
