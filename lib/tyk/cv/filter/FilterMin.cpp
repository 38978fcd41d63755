/*
 * Computes the per-channel minimum under a kernel window by forwarding to pixel::windowFilter with
 * pixel::minimum. The two entry points differ only in the channel count they pass, 1 or 3, and
 * return windowFilter's result unchanged as their status.
 */
#include "tyk/cv/filter/FilterMin.h"

#include "tyk/cv/pixel/Morphology.h"

namespace tyk {
namespace cv {
namespace filter {

int FilterMin::filter_8u_C1R(const unsigned char* src, int srcStep, unsigned char* dst, int dstStep,
                               pixel::IppiSize dstSize, pixel::IppiSize kernelSize, pixel::IppiPoint anchor) {
  return pixel::windowFilter(pixel::minimum, 1, src, srcStep, dst, dstStep, dstSize, kernelSize, anchor);
}

int FilterMin::filter_8u_C3R(const unsigned char* src, int srcStep, unsigned char* dst, int dstStep,
                               pixel::IppiSize dstSize, pixel::IppiSize kernelSize, pixel::IppiPoint anchor) {
  return pixel::windowFilter(pixel::minimum, 3, src, srcStep, dst, dstStep, dstSize, kernelSize, anchor);
}

} // namespace filter
} // namespace cv
} // namespace tyk
