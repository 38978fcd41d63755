#ifndef TYK_CV_FILTER_FILTERING_H
#define TYK_CV_FILTER_FILTERING_H

#include <string>

#include "tyk/core/Size.h"
#include "tyk/core/image/Image.h"
#include "tyk/cv/filter/Kernel.h"

namespace tyk {
namespace cv {
namespace filter {

/// The predefined filters of `filter`.
enum PredefindedFilter_t { NoFilter = 0, SobelHoriz3x3 = 1, SobelVert3x3 = 2 };

/// Minimum (maximum) filter of the ROI over a kw x kh window, each side made
/// odd by adding one when even, anchored at (kw / 2, kh / 2). Only positions
/// whose whole window lies in the ROI are computed: the result, in the
/// image's format, is (ROI width - kw + 1) x (ROI height - kh + 1), and result
/// pixel (x, y) is the minimum (maximum) of the window whose top-left corner
/// is ROI pixel (x, y). A null image unless kw and kh are smaller than the
/// ROI's width and height, and for images with neither 1 nor 3 channels.
core::image::Image min(const core::image::Image& image, const core::Size& kernel);
core::image::Image max(const core::image::Image& image, const core::Size& kernel);

/// The 3x3 Sobel filters, correlated with the image, with 8-bit saturation
/// (negative responses become 0, large ones 255):
///   sobelVert3x3  (vertical edges)    sobelHoriz3x3 (horizontal edges)
///     -1  0  1                          -1 -2 -1
///     -2  0  2                           0  0  0
///     -1  0  1                           1  2  1
/// so a step from dark to bright along +x (respectively +y) responds and the
/// opposite step gives 0. With replicateBorder set the ROI is filtered with a
/// one-pixel border repeating its edge pixels and the result has the ROI's
/// size; otherwise the whole image (not its ROI) is filtered and the result
/// is two pixels smaller each way. A source (the image, or the ROI with its
/// border) not larger than 3 in both directions logs
/// "sobelVert3x3: source image to small: <w>x<h>" (or "sobelHoriz3x3: ...")
/// and gives a zeroed image of the source's size. 1 or 3 channels, else a
/// null image.
core::image::Image sobelHoriz3x3(const core::image::Image& image, bool replicateBorder);
core::image::Image sobelVert3x3(const core::image::Image& image, bool replicateBorder);

/// The predefined filter of the type: NoFilter gives the input itself; an
/// unknown type logs "tyk::cv::filter::filter: undefinded filter type <n>"
/// and gives a null image.
core::image::Image filter(const core::image::Image& image, PredefindedFilter_t type, bool replicateBorder);

/// The ROI with a border repeating its nearest edge pixels: anchor.y rows
/// above, anchor.x columns left, and the rest of the kernel's size - 1 below
/// and right; the result is (ROI width + kw - 1) x (ROI height + kh - 1). A
/// null image for images with neither 1 nor 3 channels or an anchor outside
/// the kernel.
core::image::Image replicateBorder(const core::image::Image& image, const Kernel& kernel);

/// "SobelHoriz3x3", "SobelVert3x3", or "Undefined filter" for any other value.
std::string friendlyName(PredefindedFilter_t type);

} // namespace filter
} // namespace cv
} // namespace tyk

#endif
