#ifndef TYK_CV_FILTER_WINDOWFILTER_H
#define TYK_CV_FILTER_WINDOWFILTER_H

#include "tyk/cv/filter/Filter.h"
#include "tyk/cv/pixel/Morphology.h"

namespace tyk {
namespace cv {
namespace filter {

/// A filter whose result pixel is the minimum or the maximum of each channel
/// over the kernel window (pixel::windowFilter).
class WindowFilter : public Filter {
public:
  explicit WindowFilter(pixel::WindowOperation operation);
  int filter_8u_C1R(const unsigned char* src, int srcStep, unsigned char* dst, int dstStep,
                    pixel::IppiSize dstSize, pixel::IppiSize kernelSize, pixel::IppiPoint anchor) override;
  int filter_8u_C3R(const unsigned char* src, int srcStep, unsigned char* dst, int dstStep,
                    pixel::IppiSize dstSize, pixel::IppiSize kernelSize, pixel::IppiPoint anchor) override;

private:
  pixel::WindowOperation _operation;
};

} // namespace filter
} // namespace cv
} // namespace tyk

#endif
