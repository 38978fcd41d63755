#ifndef TYK_CV_FILTER_FILTER_H
#define TYK_CV_FILTER_FILTER_H

#include "tyk/cv/pixel/Kit.h"

namespace tyk {
namespace cv {
namespace filter {

/// A window filter over 8-bit pixels. Both operations get the source pixel
/// under the kernel's anchor for the first result pixel, the source row step,
/// the result's first pixel and row step, the result size, the kernel size
/// and its anchor; result pixel (x, y) is computed from the kernel-sized
/// window whose top-left source pixel is (x, y) relative to
/// src - anchor. They return 0 on success; the base class does nothing and
/// returns -2.
class Filter {
public:
  virtual ~Filter();
  virtual int filter_8u_C1R(const unsigned char* src, int srcStep, unsigned char* dst, int dstStep,
                            pixel::IppiSize dstSize, pixel::IppiSize kernelSize, pixel::IppiPoint anchor);
  virtual int filter_8u_C3R(const unsigned char* src, int srcStep, unsigned char* dst, int dstStep,
                            pixel::IppiSize dstSize, pixel::IppiSize kernelSize, pixel::IppiPoint anchor);
};

} // namespace filter
} // namespace cv
} // namespace tyk

#endif
