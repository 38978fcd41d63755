/*
 * Converts the region of an image to another pixel format. convert() picks a function for the pair
 * of formats, or toGray() for a gray target, and passes it the region's first pixel, the row step
 * and the size. These functions go through produce(), which makes the target image and runs one
 * pixel operation from a header over the source into a header over the result. Plain channel
 * changes use OpenCV's cvtColor, while the HSV, HLS and YCbCr models go through the pixel helpers.
 */
#include "tyk/cv/Convert.h"

#include <opencv2/imgproc.hpp>

#include "tyk/cv/ImageTools.h"
#include "tyk/cv/pixel/ColorModels.h"
#include "tyk/cv/pixel/Frame.h"
#include "tyk/cv/pixel/Kit.h"

namespace tyk {
namespace cv {

using core::Size;
using core::image::Format;
using core::image::Image;
using core::image::ImageInfo;

namespace {

::cv::Mat header(const char* first, unsigned int step, const Size& size, int channels) {
  // The step belongs to the whole image, not to the region: a region 10 pixels wide in an RGB
  // image 100 wide reads 30 bytes a row but advances by at least 300. The cast is there because
  // Mat takes a mutable pointer; produce() hands the header on as a const reference.
  return ::cv::Mat(int(size.height()), int(size.width()), CV_8UC(channels), const_cast<char*>(first),
                   std::size_t(step));
}

/// A new image of the size and format, written by the operation from the
/// source header of the given channel count.
template <class F>
Image produce(const char* first, unsigned int step, const Size& size, int channels, Format target,
              F operation) {
  return pixel::guarded("tyk::cv::convert", [&] {
    Image result = pixel::createImage(ImageInfo(0, 0, target), size.width(), size.height());
    // Without a first pixel the operation is skipped and the new image is returned as createImage
    // made it; a null result is returned as it is.
    if (!result.isNull() && first) {
      ::cv::Mat dst = pixel::writableView(result);
      operation(header(first, step, size, channels), dst);
    }
    return result;
  });
}

// The code's output must have as many channels as the target format. cvtColor keeps a destination
// whose size and type fit, but allocates another buffer otherwise, and the pixels would then not
// reach the result.
Image swapped(const char* first, unsigned int step, const Size& size, int channels, int code, Format target) {
  return produce(first, step, size, channels, target,
                 [code](const ::cv::Mat& src, ::cv::Mat& dst) { ::cv::cvtColor(src, dst, code); });
}

Image model(const char* first, unsigned int step, const Size& size, pixel::ChannelOrder order,
            pixel::ColorModel m, Format target) {
  // Capturing by reference is enough, as the operation has run by the time produce() returns its
  // image.
  return produce(first, step, size, 3, target,
                 [&](const ::cv::Mat& src, ::cv::Mat& dst) { pixel::fromRgb(src, order, m, dst); });
}

Image rgbOf(const char* first, unsigned int step, const Size& size, pixel::ColorModel m, Format target) {
  // Any target but BGR is written in RGB order, so callers pass one of these two.
  const pixel::ChannelOrder order = target == core::image::BGR ? pixel::BgrOrder : pixel::RgbOrder;
  return produce(first, step, size, 3, target,
                 [&](const ::cv::Mat& src, ::cv::Mat& dst) { pixel::toRgb(src, m, order, dst); });
}

/// The opening literal of the failure line for the source format.
std::string conversionFrom(Format source) {
  switch (source) {
  case core::image::RGB:
    return "conversion from RGB to ";
  case core::image::BGR:
    return "conversion from BGR to ";
  case core::image::BGRA:
    return "conversion from BGRA to ";
  case core::image::Gray:
    return "conversion from Gray to ";
  case core::image::HLS:
    return "conversion from HLS to ";
  case core::image::YCbCr:
    return "conversion from YCbCr to ";
  default:
    return "conversion from " + core::image::friendlyName(source, -1) + " to ";
  }
}

// The signature shared by the functions in the table. toGray() also needs the source format and so
// cannot be listed; convert() calls it separately.
typedef Image (*Conversion)(const char*, unsigned int, const Size&);

// Gives null for a pair without a direct function; no route through a third format is tried. HSV
// to YCbCr, for example, gives null although both convert to and from RGB.
Conversion conversion(Format source, Format target) {
  using namespace core::image;
  const bool toRgb = target == RGB;
  const bool toBgr = target == BGR;
  switch (source) {
  case RGB:
    switch (target) {
    case BGR:
      return &RGBtoBGR;
    case HSV:
      return &RGBtoHSV;
    case YCbCr:
      return &RGBtoYCbCr;
    case HLS:
      return &RGBtoHLS;
    default:
      return nullptr;
    }
  case BGR:
    // HLS and YCbCr are reached from RGB but not from BGR, so BGR to HLS gives null here.
    return toRgb ? &BGRtoRGB : (target == HSV ? &BGRtoHSV : nullptr);
  case BGRA:
    return toRgb ? &BGRAtoRGB : (toBgr ? &BGRAtoBGR : nullptr);
  case Gray:
    return toRgb ? &GrayToRGB : (toBgr ? &GrayToBGR : nullptr);
  case HSV:
    return toRgb ? &HSVtoRGB : (toBgr ? &HSVtoBGR : nullptr);
  case YCbCr:
    return toRgb ? &YCbCrToRGB : (toBgr ? &YCbCrToBGR : nullptr);
  case HLS:
    return toRgb ? &HLStoRGB : (toBgr ? &HLStoBGR : nullptr);
  default:
    return nullptr;
  }
}

} // namespace

Image convert(const Image& image, Format target) {
  const Format source = image.info().format;
  // Comes before the lookup because the table has no entry from a format to itself: RGB to RGB
  // would otherwise count as not implemented. A target of None keeps the source format.
  if (source == target || target == core::image::None) {
    return copyRoi(image);
  }
  // For a gray target null does not mean unsupported, which is why the next test looks at the
  // target again before it rejects a null function.
  const Conversion chosen = target == core::image::Gray ? nullptr : conversion(source, target);
  if (!pixel::isWellFormed(image) || (target != core::image::Gray && !chosen)) {
    pixel::logLine(conversionFrom(source) + core::image::friendlyName(target, -1) + " not implemented");
    return Image();
  }
  const unsigned char* first = nullptr;
  const core::Roi roi = core::image::getRoi(image, &first);
  const char* bytes = reinterpret_cast<const char*>(first);
  if (target == core::image::Gray) {
    // The source format goes along because toGray() takes the channel count and order from it.
    return toGray(bytes, unsigned(image.step()), roi.size(), source);
  }
  // chosen cannot be null here: gray targets have returned above and other pairs without a
  // function were rejected.
  return chosen(bytes, unsigned(image.step()), roi.size());
}

Image RGBtoBGR(const char* first, unsigned int step, const Size& size) {
  return swapped(first, step, size, 3, ::cv::COLOR_RGB2BGR, core::image::BGR);
}

Image BGRtoRGB(const char* first, unsigned int step, const Size& size) {
  return swapped(first, step, size, 3, ::cv::COLOR_BGR2RGB, core::image::RGB);
}

Image RGBtoHSV(const char* first, unsigned int step, const Size& size) {
  return model(first, step, size, pixel::RgbOrder, pixel::Hsv, core::image::HSV);
}

Image BGRtoHSV(const char* first, unsigned int step, const Size& size) {
  // Read in place by channel position: no temporary RGB image is needed.
  return model(first, step, size, pixel::BgrOrder, pixel::Hsv, core::image::HSV);
}

Image RGBtoHLS(const char* first, unsigned int step, const Size& size) {
  return model(first, step, size, pixel::RgbOrder, pixel::Hls, core::image::HLS);
}

Image RGBtoYCbCr(const char* first, unsigned int step, const Size& size) {
  return model(first, step, size, pixel::RgbOrder, pixel::YCbCr, core::image::YCbCr);
}

// The header must have four channels, or pixels would be read at the wrong offsets; the conversion
// drops the alpha byte.
Image BGRAtoRGB(const char* first, unsigned int step, const Size& size) {
  return swapped(first, step, size, 4, ::cv::COLOR_BGRA2RGB, core::image::RGB);
}

Image BGRAtoBGR(const char* first, unsigned int step, const Size& size) {
  return swapped(first, step, size, 4, ::cv::COLOR_BGRA2BGR, core::image::BGR);
}

// Repeats the gray value in each channel: 90 becomes 90, 90, 90.
Image GrayToRGB(const char* first, unsigned int step, const Size& size) {
  return swapped(first, step, size, 1, ::cv::COLOR_GRAY2RGB, core::image::RGB);
}

Image GrayToBGR(const char* first, unsigned int step, const Size& size) {
  return swapped(first, step, size, 1, ::cv::COLOR_GRAY2BGR, core::image::BGR);
}

// The model names how the three source bytes are read, the format both the order written and the
// label of the result.
Image HSVtoRGB(const char* first, unsigned int step, const Size& size) {
  return rgbOf(first, step, size, pixel::Hsv, core::image::RGB);
}

Image HSVtoBGR(const char* first, unsigned int step, const Size& size) {
  return rgbOf(first, step, size, pixel::Hsv, core::image::BGR);
}

Image HLStoRGB(const char* first, unsigned int step, const Size& size) {
  return rgbOf(first, step, size, pixel::Hls, core::image::RGB);
}

Image HLStoBGR(const char* first, unsigned int step, const Size& size) {
  return rgbOf(first, step, size, pixel::Hls, core::image::BGR);
}

Image YCbCrToRGB(const char* first, unsigned int step, const Size& size) {
  return rgbOf(first, step, size, pixel::YCbCr, core::image::RGB);
}

Image YCbCrToBGR(const char* first, unsigned int step, const Size& size) {
  return rgbOf(first, step, size, pixel::YCbCr, core::image::BGR);
}

Image toGray(const char* first, unsigned int step, const Size& size, Format source) {
  const int channels = core::image::numChannels(source);
  // A format without a channel count cannot be given a header, so the result is a null image, and
  // nothing is logged here.
  if (channels == 0) {
    return Image();
  }
  // One channel needs no weighting, so the pixels are copied. convert() has already answered Gray
  // to Gray through copyRoi, which leaves this branch to direct callers and other one-channel
  // formats.
  if (channels == 1) {
    return produce(first, step, size, 1, core::image::Gray, &pixel::copy);
  }
  // Red, green and blue weigh differently in a gray value, so their positions matter. BGRA shares
  // BGR's order, since its alpha comes after the three colours.
  const pixel::ChannelOrder order =
      (source == core::image::BGR || source == core::image::BGRA) ? pixel::BgrOrder : pixel::RgbOrder;
  return produce(first, step, size, channels, core::image::Gray,
                 [order](const ::cv::Mat& src, ::cv::Mat& dst) { pixel::toGray(src, order, dst); });
}

} // namespace cv
} // namespace tyk
