#ifndef TYK_CV_FILTER_FILTERMIN_H
#define TYK_CV_FILTER_FILTERMIN_H

#include "tyk/cv/filter/Filter.h"

namespace tyk {
namespace cv {
namespace filter {

/// Result pixel = the minimum of each channel over the kernel window.
class FilterMin : public Filter {
public:
  int filter_8u_C1R(const unsigned char* src, int srcStep, unsigned char* dst, int dstStep, pixel::IppiSize dstSize,
                    pixel::IppiSize kernelSize, pixel::IppiPoint anchor) override;
  int filter_8u_C3R(const unsigned char* src, int srcStep, unsigned char* dst, int dstStep, pixel::IppiSize dstSize,
                    pixel::IppiSize kernelSize, pixel::IppiPoint anchor) override;
};

} // namespace filter
} // namespace cv
} // namespace tyk

#endif
