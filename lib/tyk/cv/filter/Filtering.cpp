/*
 * Runs window minimum and maximum, 3 x 3 Sobel derivatives and border replication, each into a new
 * image. min and max pick a Filter object for the shared windowFilter, and the Sobel functions
 * pick a direction for the shared sobel; these helpers check the input, size the result and do the
 * pixel work inside pixel::guarded. filter selects among the Sobel functions by enum value.
 */
#include "tyk/cv/filter/Filtering.h"

#include <opencv2/imgproc.hpp>

#include "tyk/cv/filter/FilterMax.h"
#include "tyk/cv/filter/FilterMin.h"
#include "tyk/cv/pixel/Frame.h"
#include "tyk/cv/pixel/Kit.h"

namespace tyk {
namespace cv {
namespace filter {

using core::image::Image;

namespace {

bool oneOrThree(const Image& image) {
  return pixel::isWellFormed(image) && (image.info().channels == 1 || image.info().channels == 3);
}

Image windowFilter(Filter& filter, const Image& image, const core::Size& kernel, const char* where) {
  if (!oneOrThree(image)) {
    return Image();
  }
  const unsigned char* first = nullptr;
  const core::Roi roi = core::image::getRoi(image, &first);
  // Even sizes grow by one so that the window has a centre pixel: 4 becomes 5, and 5 stays.
  const unsigned int kw = kernel.width() + (kernel.width() % 2 == 0 ? 1 : 0);
  const unsigned int kh = kernel.height() + (kernel.height() % 2 == 0 ? 1 : 0);
  // The comparison is strict: a kernel as wide or as high as the ROI gives a null image. It also
  // keeps the unsigned subtractions below from wrapping.
  if (!(kw < roi.size().width() && kh < roi.size().height())) {
    return Image();
  }
  const pixel::IppiPoint anchor = {int(kw / 2), int(kh / 2)};
  return pixel::guarded(where, [&] {
    Image result =
        pixel::createImage(image.info(), roi.size().width() - kw + 1, roi.size().height() - kh + 1);
    const int step = image.step();
    const int channels = image.info().channels;
    // Moves from the ROI's first pixel to the one under the anchor of the first window. A 5 x 3
    // kernel has anchor (2, 1), so src lies one row down and two pixels right, and the windows
    // stay inside the ROI.
    const unsigned char* src = first + std::ptrdiff_t(anchor.y) * step + std::ptrdiff_t(anchor.x) * channels;
    const pixel::IppiSize size = {int(result.info().width), int(result.info().height)};
    const pixel::IppiSize window = {int(kw), int(kh)};
    if (channels == 3) {
      filter.filter_8u_C3R(src, step, result.data(), result.step(), size, window, anchor);
    } else {
      filter.filter_8u_C1R(src, step, result.data(), result.step(), size, window, anchor);
    }
    return result;
  });
}

Image sobel(const Image& image, bool replicate, bool vertical) {
  const char* name = vertical ? "sobelVert3x3" : "sobelHoriz3x3";
  if (!oneOrThree(image)) {
    return Image();
  }
  const core::Roi roi = core::image::getRoi(image);
  // w and h include a one-pixel frame that the result loses again. With replication the result has
  // the ROI's size; without it the whole image counts, so 640 columns give 638.
  const unsigned int w = replicate ? roi.size().width() + 2 : image.info().width;
  const unsigned int h = replicate ? roi.size().height() + 2 : image.info().height;
  // This case returns a new w x h image instead of a null one, and no response is computed for it.
  if (!(w > 3 && h > 3)) {
    pixel::logLine(std::string(name) + ": source image to small: " + std::to_string(w) + "x" +
                   std::to_string(h));
    return pixel::guarded(name, [&] { return pixel::createImage(image.info(), w, h); });
  }
  return pixel::guarded(name, [&] {
    Image result = pixel::createImage(image.info(), w - 2, h - 2);
    ::cv::Mat src;
    // BORDER_ISOLATED makes OpenCV repeat the ROI's own edge pixels even where the image continues
    // beyond them.
    int border = ::cv::BORDER_REPLICATE | ::cv::BORDER_ISOLATED;
    if (replicate) {
      src = pixel::view(image, roi);
    } else {
      // The valid region as a submatrix of the whole image: the filter takes
      // the pixels around it from the image itself.
      const core::Roi whole(core::Point(0, 0), core::Size(image.info().width, image.info().height));
      src = pixel::view(image, whole)(::cv::Rect(1, 1, int(w - 2), int(h - 2)));
      border = ::cv::BORDER_REPLICATE;
    }
    ::cv::Mat response;
    ::cv::Sobel(src, response, CV_16S, vertical ? 1 : 0, vertical ? 0 : 1, 3, 1.0, 0.0, border);
    ::cv::Mat dst = pixel::writableView(result);
    const uchar* before = dst.data;
    // Saturates the signed response: -40 becomes 0 and 300 becomes 255, so only gradients rising
    // to the right or downwards survive. OpenCV would allocate new memory if dst did not fit,
    // leaving result unfilled, hence the pointer check.
    response.convertTo(dst, CV_8U);
    pixel::require(dst.data == before, "destination reallocated");
    return result;
  });
}

} // namespace

Image min(const Image& image, const core::Size& kernel) {
  FilterMin filter;
  return windowFilter(filter, image, kernel, "tyk::cv::filter::min");
}

Image max(const Image& image, const core::Size& kernel) {
  FilterMax filter;
  return windowFilter(filter, image, kernel, "tyk::cv::filter::max");
}

Image sobelHoriz3x3(const Image& image, bool replicateBorder) { return sobel(image, replicateBorder, false); }

Image sobelVert3x3(const Image& image, bool replicateBorder) { return sobel(image, replicateBorder, true); }

Image filter(const Image& image, PredefindedFilter_t type, bool replicateBorder) {
  switch (type) {
  case NoFilter:
    return image;
  case SobelHoriz3x3:
    return sobelHoriz3x3(image, replicateBorder);
  case SobelVert3x3:
    return sobelVert3x3(image, replicateBorder);
  }
  // The switch has no default, so a value outside the enum ends up here.
  pixel::logLine("tyk::cv::filter::filter: undefinded filter type " + std::to_string(int(type)));
  return Image();
}

Image replicateBorder(const Image& image, const Kernel& kernel) {
  const int kw = int(kernel.size.width());
  const int kh = int(kernel.size.height());
  const int ax = kernel.anchor.x();
  const int ay = kernel.anchor.y();
  // An anchor inside the kernel keeps all four border widths below from being negative.
  if (!oneOrThree(image) || kw <= 0 || kh <= 0 || ax < 0 || ay < 0 || ax >= kw || ay >= kh) {
    return Image();
  }
  return pixel::guarded("tyk::cv::filter::replicateBorder", [&] {
    const core::Roi roi = core::image::getRoi(image);
    // Adds kw - 1 columns, split around the anchor: width 5 with anchor 1 puts 1 column left and 3
    // right, so 100 becomes 104. A 5-wide window then fits at exactly 100 positions, the original
    // width.
    Image result = pixel::createImage(image.info(), roi.size().width() + unsigned(kw - 1),
                                      roi.size().height() + unsigned(kh - 1));
    ::cv::Mat dst = pixel::writableView(result);
    const uchar* before = dst.data;
    ::cv::copyMakeBorder(pixel::view(image, roi), dst, ay, kh - 1 - ay, ax, kw - 1 - ax,
                         ::cv::BORDER_REPLICATE | ::cv::BORDER_ISOLATED);
    pixel::require(dst.data == before, "destination reallocated");
    return result;
  });
}

// NoFilter has no case of its own and yields the default text.
std::string friendlyName(PredefindedFilter_t type) {
  switch (type) {
  case SobelHoriz3x3:
    return "SobelHoriz3x3";
  case SobelVert3x3:
    return "SobelVert3x3";
  default:
    return "Undefined filter";
  }
}

} // namespace filter
} // namespace cv
} // namespace tyk
