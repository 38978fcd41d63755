/*
 * Passes each 8-bit filter call on to pixel::windowFilter, adding the operation fixed at
 * construction and the channel count the called method stands for: 1 in filter_8u_C1R, 3 in
 * filter_8u_C3R. Steps, sizes and anchor go through unchecked, and windowFilter's result comes
 * back unchanged.
 */
#include "tyk/cv/filter/WindowFilter.h"

namespace tyk {
namespace cv {
namespace filter {

WindowFilter::WindowFilter(pixel::WindowOperation operation) : _operation(operation) {}

int WindowFilter::filter_8u_C1R(const unsigned char* src, int srcStep, unsigned char* dst, int dstStep,
                                pixel::IppiSize dstSize, pixel::IppiSize kernelSize,
                                pixel::IppiPoint anchor) {
  return pixel::windowFilter(_operation, 1, src, srcStep, dst, dstStep, dstSize, kernelSize, anchor);
}

int WindowFilter::filter_8u_C3R(const unsigned char* src, int srcStep, unsigned char* dst, int dstStep,
                                pixel::IppiSize dstSize, pixel::IppiSize kernelSize,
                                pixel::IppiPoint anchor) {
  return pixel::windowFilter(_operation, 3, src, srcStep, dst, dstStep, dstSize, kernelSize, anchor);
}

} // namespace filter
} // namespace cv
} // namespace tyk
