#ifndef TYK_CV_THRESHOLDS_H
#define TYK_CV_THRESHOLDS_H

#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"

namespace tyk {
namespace cv {

/// The ROI in the same format with every channel value below the threshold
/// replaced by the value; threshold and value are clamped to 0..255 first.
/// One or three channels, else "tyk::cv::threshold : unsupported image
/// format" and a null image.
core::image::Image thresholdLT(const core::image::Image& image, int threshold, int value);

/// As thresholdLT for channel values above the threshold.
core::image::Image thresholdGT(const core::image::Image& image, int threshold, int value);

/// A Gray mask of the ROI's size: 255 where every channel value v, counted
/// as 1 when it is 0, lies in lo..hi of its channel, else 0.
///
/// lo and hi are the bounds clamped to 1..255 (three channels) or 0..255 (one
/// channel); a channel whose lo is above its hi accepts nothing. On HSV and
/// HLS images a hue range that wraps (upper above 255, lower below 0, or
/// lower above upper) is tested on hues moved by 127 steps instead:
/// (h + 127) mod 256 against (lower + 127) mod 256 .. (upper + 127) mod 256,
/// true modulo of the unclamped bounds, so lower 200 and upper 20 accept hues
/// 200..255 and 0..20.
///
/// Bounds need one entry per channel: else "tyk::cv::inRange : lower wrong
/// size" (or "upper wrong size") and a null image; images with neither 1 nor
/// 3 channels log "tyk::cv::inRange : unsupported image format".
core::image::Image inRange(const core::image::Image& image, const core::Vector<int>& lower,
                           const core::Vector<int>& upper);

} // namespace cv
} // namespace tyk

#endif
