#ifndef TYK_CV_CONVERT_H
#define TYK_CV_CONVERT_H

#include "tyk/core/Size.h"
#include "tyk/core/image/Image.h"

namespace tyk {
namespace cv {

/// The region of interest of an image in another pixel format, as a new image
/// of the ROI's size.
///
/// - Same format, or target None: copyRoi of the image.
/// - Target Gray: any source; RGB, HSV, YCbCr, HLS and the unnamed
///   three-channel format are read as red, green, blue, BGR and BGRA by their
///   own channel positions (the alpha byte skipped).
/// - RGB to BGR, HSV, YCbCr, HLS; BGR to RGB, HSV; BGRA, Gray, HSV, YCbCr and
///   HLS to RGB and BGR.
/// - Any other pair, or a source whose pixels do not hold its format, logs
///   "conversion from <source> to <target> not implemented" and gives a null
///   image.
/// The colour models and their rounding are those of pixel/ColorModels.h.
core::image::Image convert(const core::image::Image& image, core::image::Format target);

/// Conversion functions: first pixel, row step in bytes and size of a source
/// region of the named format, giving a new image of that size in the target
/// format. The region must lie in readable memory.
core::image::Image RGBtoBGR(const char* first, unsigned int step, const core::Size& size);
core::image::Image BGRtoRGB(const char* first, unsigned int step, const core::Size& size);
core::image::Image RGBtoHSV(const char* first, unsigned int step, const core::Size& size);
core::image::Image BGRtoHSV(const char* first, unsigned int step, const core::Size& size);
core::image::Image RGBtoHLS(const char* first, unsigned int step, const core::Size& size);
core::image::Image RGBtoYCbCr(const char* first, unsigned int step, const core::Size& size);
core::image::Image BGRAtoRGB(const char* first, unsigned int step, const core::Size& size);
core::image::Image BGRAtoBGR(const char* first, unsigned int step, const core::Size& size);
core::image::Image GrayToRGB(const char* first, unsigned int step, const core::Size& size);
core::image::Image GrayToBGR(const char* first, unsigned int step, const core::Size& size);
core::image::Image HSVtoRGB(const char* first, unsigned int step, const core::Size& size);
core::image::Image HSVtoBGR(const char* first, unsigned int step, const core::Size& size);
core::image::Image HLStoRGB(const char* first, unsigned int step, const core::Size& size);
core::image::Image HLStoBGR(const char* first, unsigned int step, const core::Size& size);
core::image::Image YCbCrToRGB(const char* first, unsigned int step, const core::Size& size);
core::image::Image YCbCrToBGR(const char* first, unsigned int step, const core::Size& size);

/// Gray of a region whose pixels have the source format's size and channel
/// positions (RGB order for three-channel formats other than BGR; a Gray
/// source is copied). A null image for None and formats outside the
/// enumeration.
core::image::Image toGray(const char* first, unsigned int step, const core::Size& size,
                          core::image::Format source = core::image::RGB);

} // namespace cv
} // namespace tyk

#endif
