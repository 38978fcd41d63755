/*
 * Builds the benchmark inputs: two RGB frames, filled through OpenCV matrices laid directly over
 * the image's pixels, and two lists of eight classes. discColours links typicalImage to
 * discClasses, so editing a colour changes both the drawn shape and its class.
 */
#include "BenchImages.h"

#include <random>

#include <opencv2/imgproc.hpp>

using tyk::core::Color;
using tyk::core::image::Image;
using tyk::core::image::ImageInfo;

namespace bench {

namespace {

const int Width = 640;
const int Height = 480;
const unsigned char discColours[8][3] = {{220, 40, 40},  {40, 220, 40},  {40, 40, 220},  {220, 220, 40},
                                         {220, 40, 220}, {40, 220, 220}, {250, 140, 20}, {140, 20, 250}};

} // namespace

// Copies no pixels, so the image must outlive the matrix. The cast only satisfies cv::Mat's
// constructor; the result should be read, not written. It spans the whole image and ignores the
// ROI.
cv::Mat header(const Image& image) {
  return cv::Mat(int(image.info().height), int(image.info().width), CV_8UC(image.info().channels),
                 const_cast<unsigned char*>(image.constData()), std::size_t(image.step()));
}

Image typicalImage() {
  Image image{ImageInfo(Width, Height, tyk::core::image::RGB)};
  cv::Mat m(Height, Width, CV_8UC3, image.data(), std::size_t(image.step()));
  cv::randn(m, cv::Scalar(110, 110, 110), cv::Scalar(25, 25, 25));
  // Even entries become circles centred at x = 80, 230, 380 and 530; odd ones become bars starting
  // at x = 20, 170, 320 and 470, with heights from 50 to 110.
  for (int i = 0; i < 8; ++i) {
    const cv::Scalar colour(discColours[i][0], discColours[i][1], discColours[i][2]);
    if (i % 2 == 0) {
      cv::circle(m, cv::Point(80 + 150 * (i / 2), 140), 50, colour, cv::FILLED);
    } else {
      cv::rectangle(m, cv::Rect(20 + 150 * (i / 2), 300, 110, 40 + 10 * i), colour, cv::FILLED);
    }
  }
  cv::Mat noise(Height, Width, CV_8UC3);
  // The upper bound is exclusive, so 0 to 4 is added: a drawn 220 ends as 220 to 224, within the
  // dilation of 12 used by discClasses.
  cv::randu(noise, 0, 5);
  m += noise;
  return image;
}

Image noiseImage() {
  Image image{ImageInfo(Width, Height, tyk::core::image::RGB)};
  cv::Mat m(Height, Width, CV_8UC3, image.data(), std::size_t(image.step()));
  cv::randu(m, 0, 256);
  return image;
}

tyk::cv::SegmentList discClasses() {
  tyk::cv::SegmentList list;
  for (int i = 0; i < 8; ++i) {
    tyk::cv::Segment s;
    s.setName(std::to_string(i));
    // Packs the three bytes below a top byte of 0xFF: 220, 40, 40 becomes 0xFFDC2828.
    s.addColor(Color(0xFF000000u | (std::uint32_t(discColours[i][0]) << 16) |
                     (std::uint32_t(discColours[i][1]) << 8) | discColours[i][2]));
    for (int c = 0; c < 3; ++c) {
      s.setDilate(c, 12);
    }
    s.applyDilation();
    list << s;
  }
  return list;
}

tyk::cv::SegmentList bandClasses() {
  tyk::cv::SegmentList list;
  for (int i = 0; i < 8; ++i) {
    tyk::cv::Segment s;
    s.setName(std::to_string(i));
    s.setMeanColor(Color(0xFF000000u | std::uint32_t(i * 32) << 16));
    // The colour is the middle of the band: for i = 3 the band starts at 96 and the colour is 112,
    // with 16 to either side.
    s.addColor(Color(std::uint32_t(i * 32 + 16) << 16));
    s.setDilate(0, 16);
    s.applyDilation();
    s.setChannelUsed(1, false);
    s.setChannelUsed(2, false);
    list << s;
  }
  return list;
}

void singleThread() { cv::setNumThreads(1); }

} // namespace bench
