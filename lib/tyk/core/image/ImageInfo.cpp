/*
 * Computes pixel and row sizes, checking the channel fields before multiplying them.
 */
#include "tyk/core/image/ImageInfo.h"

#include <string>

#include "tyk/core/Exception.h"

namespace tyk {
namespace core {
namespace image {

// Before C++17 these definitions are needed wherever a constant is bound to a reference or has its
// address taken.
const int ImageInfo::MaxChannels;
const int ImageInfo::MaxBytesPerChannel;

int ImageInfo::bytesPerPixel() const {
  if (channels < 0 || channels > MaxChannels) {
    throw Exception("ImageInfo: " + std::to_string(channels) + " channels per pixel, not 0 to " +
                    std::to_string(MaxChannels));
  }
  if (bytesPerChannel < 0 || bytesPerChannel > MaxBytesPerChannel) {
    throw Exception("ImageInfo: " + std::to_string(bytesPerChannel) + " bytes per channel, not 0 to " +
                    std::to_string(MaxBytesPerChannel));
  }
  // Both factors are small now, so neither product can overflow.
  return channels * bytesPerChannel;
}

// Widened before multiplying: 2^30 pixels of 4 bytes make 2^32, which 32 bits cannot hold.
std::uint64_t ImageInfo::rowBytes() const { return std::uint64_t(width) * std::uint64_t(bytesPerPixel()); }

} // namespace image
} // namespace core
} // namespace tyk
