#ifndef TYK_CV_IMAGETOOLS_H
#define TYK_CV_IMAGETOOLS_H

#include "tyk/core/image/Image.h"
#include "tyk/core/variant/Variant.h"

namespace tyk {
namespace cv {

/// The image's region of interest as an image of its own. A ROI that covers
/// the whole image gives a copy of the image value, sharing its pixels. A
/// smaller ROI of a three-channel image gives new pixels of the ROI's size
/// (null for an empty ROI); for any other image the line
/// "tyk::cv::copyRoi: unsupported image format" is logged and the input comes
/// back unchanged.
core::image::Image copyRoi(const core::image::Image& image);

/// The pixel-wise mean of two images of equal ImageInfo, over a's ROI (read
/// at a's ROI offset in both images), rounded as pixel::mean. One or three
/// channels; otherwise, or when the infos differ, a logged line and a null
/// image.
core::image::Image addition(const core::image::Image& a, const core::image::Image& b);

/// The ROI with its row order reversed (1 or 3 channels, else a logged line
/// and a null image).
core::image::Image mirrorHorizontal(const core::image::Image& image);
/// The ROI with its column order reversed.
core::image::Image mirrorVertical(const core::image::Image& image);
/// The ROI mirrored about both axes.
core::image::Image mirrorHorizontalAndVertical(const core::image::Image& image);

/// The ROI transposed: width and height exchanged. A null image, without a
/// log line, for images with neither 1 nor 3 channels.
core::image::Image transpose(const core::image::Image& image);

/// Image addition as a variant operator: addition of the images both
/// variants hold (a variant without an image counts as a null image).
core::variant::Variant imageAddition(const core::variant::Variant& a, const core::variant::Variant& b);

} // namespace cv
} // namespace tyk

#endif
