/*
 * Replaces or tests the bytes of an image's ROI through 256-entry tables, so a pixel costs lookups
 * instead of comparisons. thresholdLT and thresholdGT fill one table shared by the channels and
 * pass it to mapped, while inRange fills one table per channel and writes a Gray mask. Formats and
 * bounds are checked and the tables filled first; the result is created and the pixels are touched
 * only inside pixel::guarded.
 */
#include "tyk/cv/Thresholds.h"

#include <algorithm>

#include <opencv2/core.hpp>

#include "tyk/cv/pixel/Frame.h"
#include "tyk/cv/pixel/Kit.h"

namespace tyk {
namespace cv {

using core::Vector;
using core::image::Image;

namespace {

int clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

bool oneOrThree(const Image& image) {
  return pixel::isWellFormed(image) && (image.info().channels == 1 || image.info().channels == 3);
}

/// The ROI mapped byte by byte through a table, in the image's format.
Image mapped(const Image& image, const ::cv::Mat& table, const char* where) {
  return pixel::guarded(where, [&] {
    const core::Roi roi = core::image::getRoi(image);
    Image result = pixel::createImage(image.info(), roi.size().width(), roi.size().height());
    if (!result.isNull()) {
      ::cv::Mat dst = pixel::writableView(result);
      pixel::lookUp(pixel::view(image, roi), table, dst);
    }
    return result;
  });
}

Image threshold(const Image& image, int threshold, int value, bool below) {
  if (!oneOrThree(image)) {
    pixel::logLine("tyk::cv::threshold : unsupported image format");
    return Image();
  }
  const int t = clamp(threshold, 0, 255);
  const int v = clamp(value, 0, 255);
  ::cv::Mat table(1, 256, CV_8U);
  // The comparison is strict, so a byte equal to the threshold stays: with below set, t = 100 and
  // v = 7, byte 99 becomes 7 and byte 100 remains 100.
  for (int i = 0; i < 256; ++i) {
    table.at<uchar>(i) = static_cast<uchar>((below ? i < t : i > t) ? v : i);
  }
  return mapped(image, table, "tyk::cv::threshold");
}

// The % operator keeps the sign of its left operand, hence the second step: -3 gives -3, then 253.
int modulo256(long long v) { return int(((v % 256) + 256) % 256); }

} // namespace

Image thresholdLT(const Image& image, int threshold, int value) {
  // The qualifier is required because the int parameter named threshold hides the function of that
  // name.
  return cv::threshold(image, threshold, value, true);
}

Image thresholdGT(const Image& image, int threshold, int value) {
  return cv::threshold(image, threshold, value, false);
}

Image inRange(const Image& image, const Vector<int>& lower, const Vector<int>& upper) {
  const int channels = image.info().channels;
  if (lower.size() != channels) {
    pixel::logLine("tyk::cv::inRange : lower wrong size");
    return Image();
  }
  if (upper.size() != channels) {
    pixel::logLine("tyk::cv::inRange : upper wrong size");
    return Image();
  }
  // Must precede the loop below, which writes one row of accept[3][256] per channel.
  if (!oneOrThree(image)) {
    pixel::logLine("tyk::cv::inRange : unsupported image format");
    return Image();
  }
  const core::image::Format format = image.info().format;
  const bool hue = format == core::image::HSV || format == core::image::HLS;
  // One acceptance table per channel; the hue shift moves the table, not the
  // pixels.
  unsigned char accept[3][256];
  for (int c = 0; c < channels; ++c) {
    // With three channels, bounds 0 and 0 both become 1 and accept bytes 0 and 1, since tested is
    // never below 1.
    const int floor = channels == 3 ? 1 : 0;
    int lo = clamp(lower[c], floor, 255);
    int hi = clamp(upper[c], floor, 255);
    int shift = 0;
    if (c == 0 && hue && (upper[0] > 255 || lower[0] < 0 || lower[0] > upper[0])) {
      shift = 127;
      // Starts from the unclamped bounds, widened so that adding 127 cannot overflow. Lower 200
      // and upper 20 give 71 and 147: hue 200 moves to 71 and hue 20 to 147, both accepted, while
      // hue 21 moves to 148 and fails.
      lo = modulo256(static_cast<long long>(lower[0]) + 127);
      hi = modulo256(static_cast<long long>(upper[0]) + 127);
    }
    for (int v = 0; v < 256; ++v) {
      const int tested = std::max((v + shift) & 0xFF, 1);
      accept[c][v] = (lo <= tested && tested <= hi) ? 0xFF : 0;
    }
  }
  return pixel::guarded("tyk::cv::inRange", [&] {
    const core::Roi roi = core::image::getRoi(image);
    Image mask = pixel::createImage(core::image::ImageInfo(0, 0, core::image::Gray), roi.size().width(),
                                    roi.size().height());
    if (!mask.isNull()) {
      ::cv::Mat dst = pixel::writableView(mask);
      pixel::acceptAll(pixel::view(image, roi), accept, dst);
    }
    return mask;
  });
}

} // namespace cv
} // namespace tyk
