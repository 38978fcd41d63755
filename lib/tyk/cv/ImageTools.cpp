/*
 * Builds new images from the ROI of existing ones by copying, mirroring, transposing or averaging.
 * The public functions check the format first and then do the pixel work inside pixel::guarded.
 * Apart from addition, which reads two sources, they leave it to overRoi to create the result and
 * hand source and target views to an operation from the pixel kit.
 */
#include "tyk/cv/ImageTools.h"

#include "tyk/cv/pixel/Frame.h"
#include "tyk/cv/pixel/Kit.h"

namespace tyk {
namespace cv {

using core::Roi;
using core::image::Image;

namespace {

bool hasOneOrThreeChannels(const Image& image) {
  return pixel::isWellFormed(image) && (image.info().channels == 1 || image.info().channels == 3);
}

/// A new image of the ROI's size (or, transposed, of its exchanged size) and
/// the operation writing it from the ROI.
template <class F> Image overRoi(const Image& image, bool transposed, F operation) {
  const Roi roi = core::image::getRoi(image);
  const unsigned int w = roi.size().width();
  const unsigned int h = roi.size().height();
  // The size has to suit the operation: transposing a ROI 640 wide and 480 high needs a result 480
  // wide and 640 high.
  Image result = transposed ? pixel::createImage(image.info(), h, w) : pixel::createImage(image.info(), w, h);
  if (result.isNull()) {
    return result;
  }
  ::cv::Mat dst = pixel::writableView(result);
  // dst is a view of result's pixels, so the operation must write in place; if it made dst
  // allocate another matrix, result would not receive the output.
  operation(pixel::view(image, roi), dst);
  return result;
}

Image mirror(const Image& image, pixel::Axis axis) {
  if (!hasOneOrThreeChannels(image)) {
    pixel::logLine("tyk::cv::mirror: unsupported image format");
    return Image();
  }
  return pixel::guarded("tyk::cv::mirror", [&] {
    return overRoi(image, false,
                   [axis](const ::cv::Mat& src, ::cv::Mat& dst) { pixel::mirror(src, dst, axis); });
  });
}

} // namespace

Image copyRoi(const Image& image) {
  if (!pixel::isWellFormed(image)) {
    pixel::logLine("tyk::cv::copyRoi: unsupported image format");
    return image;
  }
  const Roi roi = core::image::getRoi(image);
  // Tested before the channel count, so that an image whose ROI covers it entirely is returned
  // without a log line whatever its channels.
  if (roi.offset().x() == 0 && roi.offset().y() == 0 && roi.size().width() == image.info().width &&
      roi.size().height() == image.info().height) {
    return image;
  }
  if (image.info().channels != 3) {
    pixel::logLine("tyk::cv::copyRoi: unsupported image format");
    // Unlike the other functions here, this returns the input and not a null image, so a caller
    // can't assume that the result has the ROI's size.
    return image;
  }
  return pixel::guarded("tyk::cv::copyRoi", [&] { return overRoi(image, false, &pixel::copy); });
}

Image addition(const Image& a, const Image& b) {
  // Equal infos mean that a's channel check below holds for b too, and that a's ROI fits inside b.
  if (a.info() != b.info()) {
    pixel::logLine("yk::cv::addition: images differ in format or size");
    return Image();
  }
  if (!hasOneOrThreeChannels(a) || !pixel::isWellFormed(b)) {
    pixel::logLine("tyk::cv::addition: unsupported image format");
    return Image();
  }
  return pixel::guarded("tyk::cv::addition", [&] {
    const Roi roi = core::image::getRoi(a);
    Image result = pixel::createImage(a.info(), roi.size().width(), roi.size().height());
    if (!result.isNull()) {
      ::cv::Mat dst = pixel::writableView(result);
      // Both views use a's ROI; a different ROI set on b has no effect.
      pixel::mean(pixel::view(a, roi), pixel::view(b, roi), dst);
    }
    return result;
  });
}

Image mirrorHorizontal(const Image& image) { return mirror(image, pixel::Horizontal); }

Image mirrorVertical(const Image& image) { return mirror(image, pixel::Vertical); }

Image mirrorHorizontalAndVertical(const Image& image) { return mirror(image, pixel::Both); }

Image transpose(const Image& image) {
  if (!hasOneOrThreeChannels(image)) {
    return Image();
  }
  return pixel::guarded("tyk::cv::transpose", [&] { return overRoi(image, true, &pixel::transpose); });
}

core::variant::Variant imageAddition(const core::variant::Variant& a, const core::variant::Variant& b) {
  return core::variant::Variant(addition(a.toImage(), b.toImage()));
}

} // namespace cv
} // namespace tyk
