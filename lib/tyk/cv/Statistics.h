#ifndef TYK_CV_STATISTICS_H
#define TYK_CV_STATISTICS_H

#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"

namespace tyk {
namespace cv {

/// Mean of each channel over the ROI, truncated toward zero: one value for
/// Gray, three (the first three bytes of each pixel) for every other format.
/// Empty for an image whose pixels do not hold its format.
core::Vector<unsigned char> mean(const core::image::Image& image);

/// Per-channel minimum and maximum over the ROI, one entry each for Gray,
/// three for every other format. On HSV and HLS a hue spread above 128 is
/// measured on hues moved by 127 steps (mod 256) and moved back, so hues
/// gathered around 0 give a wrapped range with minimum[0] > maximum[0]: hues
/// 250 and 5 give 250 and 5. Both vectors are emptied for an image whose
/// pixels do not hold its format.
void minmax(const core::image::Image& image, core::Vector<int>& minimum, core::Vector<int>& maximum);

} // namespace cv
} // namespace tyk

#endif
