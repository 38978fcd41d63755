#ifndef TYK_CV_PIXEL_MORPHOLOGY_H
#define TYK_CV_PIXEL_MORPHOLOGY_H

#include "tyk/cv/pixel/Kit.h"

namespace tyk {
namespace cv {
namespace pixel {

enum WindowOperation { minimum, maximum };

/// The minimum or maximum of each channel over a kernelSize window, for the
/// dstSize positions whose window lies in the source: src points at the pixel
/// under the anchor for the first result pixel, so the source read spans
/// dstSize + kernelSize - 1 pixels starting anchor pixels above and left of
/// src. Returns 0, or -2 when the sizes are not positive or the anchor lies
/// outside the kernel; an OpenCV failure passes as cv::Exception.
int windowFilter(WindowOperation operation, int channels, const unsigned char* src, int srcStep,
                 unsigned char* dst, int dstStep, IppiSize dstSize, IppiSize kernelSize, IppiPoint anchor);

} // namespace pixel
} // namespace cv
} // namespace tyk

#endif
