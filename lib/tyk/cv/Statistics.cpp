/*
 * Measures the mean and the value range per channel inside an image's ROI. Both functions first
 * ask measurable, then read the pixels through a view of the ROI, and give empty vectors when
 * there is nothing to measure. Gray images yield one value and other formats three, so a fourth
 * channel is left out. For HSV and HLS, minmax can treat channel 0 as a circle.
 */
#include "tyk/cv/Statistics.h"

#include <algorithm>

#include "tyk/cv/pixel/Frame.h"
#include "tyk/cv/pixel/Kit.h"

namespace tyk {
namespace cv {

using core::Vector;
using core::image::Image;

namespace {

int measuredChannels(const Image& image) { return image.info().format == core::image::Gray ? 1 : 3; }

/// False (and nothing to measure) when the pixels do not hold the channels
/// measured or the ROI is empty.
bool measurable(const Image& image) {
  return pixel::isWellFormed(image) && image.info().channels >= measuredChannels(image) &&
         !core::image::getRoi(image).isEmpty();
}

} // namespace

Vector<unsigned char> mean(const Image& image) {
  Vector<unsigned char> result;
  if (!measurable(image)) {
    return result;
  }
  const int channels = measuredChannels(image);
  const ::cv::Mat roi = pixel::roiView(image);
  double sum[4];
  pixel::sums(roi, channels, sum);
  const double count = double(roi.total());
  for (int c = 0; c < channels; ++c) {
    // The cast drops the fraction, so 127.9 becomes 127; count is not 0 because measurable refuses
    // an empty ROI.
    result.append(static_cast<unsigned char>(sum[c] / count));
  }
  return result;
}

void minmax(const Image& image, Vector<int>& minimum, Vector<int>& maximum) {
  minimum = Vector<int>();
  maximum = Vector<int>();
  if (!measurable(image)) {
    return;
  }
  const int channels = measuredChannels(image);
  const ::cv::Mat roi = pixel::roiView(image);
  int lo[4];
  int hi[4];
  pixel::minMax(roi, channels, lo, hi);
  const core::image::Format format = image.info().format;
  // A span above 128 is taken as hues lying on both sides of 0. Hues 250 and 5 shift to 121 and
  // 132, and moving back gives minimum 250 and maximum 5, so here the minimum may exceed the
  // maximum.
  if ((format == core::image::HSV || format == core::image::HLS) && hi[0] - lo[0] > 128) {
    // Hues moved by 127 steps (mod 256), measured in place without a copy.
    int shiftedLo = 255;
    int shiftedHi = 0;
    for (int y = 0; y < roi.rows; ++y) {
      const uchar* p = roi.ptr<uchar>(y);
      // The step is the view's own channel count, which may be larger than the number measured.
      for (int x = 0; x < roi.cols; ++x, p += roi.channels()) {
        const int h = (p[0] + 127) & 0xFF;
        shiftedLo = std::min(shiftedLo, h);
        shiftedHi = std::max(shiftedHi, h);
      }
    }
    lo[0] = (shiftedLo + 256 - 127) & 0xFF;
    hi[0] = (shiftedHi + 256 - 127) & 0xFF;
  }
  for (int c = 0; c < channels; ++c) {
    minimum.append(lo[c]);
    maximum.append(hi[c]);
  }
}

} // namespace cv
} // namespace tyk
