#ifndef TYK_CV_CANNY_H
#define TYK_CV_CANNY_H

#include "tyk/core/image/Image.h"

namespace tyk {
namespace cv {

/// Canny edges of a one-channel image's ROI (OpenCV's Canny, aperture 3, the
/// two hysteresis thresholds low and high): an image of the ROI's size with
/// 255 on edge pixels and 0 elsewhere. Other channel counts log
/// "tyk::cv::canny works only on single channel images" and give a null image.
core::image::Image canny(const core::image::Image& image, unsigned int low, unsigned int high);

} // namespace cv
} // namespace tyk

#endif
