/*
 * Builds random, filled and deliberately inconsistent images for the tests and turns images into
 * forms that can be compared. Comparison runs through a chain: pixels copies an image into a
 * matrix, denseBytes flattens it and hex prints it. Row padding is lost on the way, so images with
 * different row steps compare equal when their pixels do. The fixture redirects the shared log for
 * as long as it lives.
 */
#include "CvTestSupport.h"

#include <cstring>
#include <random>

#include "tyk/core/Log.h"

using tyk::core::image::Image;
using tyk::core::image::ImageInfo;

LogCapture::LogCapture() {
  tyk::core::Log::singleton().setReceiver([this](const std::string& line) { lines.push_back(line); });
}

// The receiver holds a pointer to this fixture, so it has to be replaced before lines is
// destroyed; a later log line would otherwise be added to a dead vector.
LogCapture::~LogCapture() { tyk::core::Log::singleton().setReceiver(tyk::core::Log::Receiver()); }

Image randomImage(unsigned width, unsigned height, tyk::core::image::Format format, std::uint32_t seed) {
  Image image{ImageInfo(width, height, format)};
  std::mt19937 random(seed);
  const int bytes = int(width) * image.info().bytesPerPixel();
  for (unsigned y = 0; y < height; ++y) {
    unsigned char* row = image.data() + std::size_t(y) * std::size_t(image.step());
    for (int i = 0; i < bytes; ++i) {
      // The engine's low byte is used without a distribution: the standard fixes the sequence of
      // mt19937 but not that of its distributions, so a seed gives the same pixels with every
      // standard library.
      row[i] = static_cast<unsigned char>(random() & 0xFF);
    }
  }
  return image;
}

Image rawImage(const ImageInfo& info, unsigned char fill) {
  Image image(info);
  // The null image's info leads here too and has no memory to fill.
  if (!image.isNull()) {
    std::memset(image.data(), fill, std::size_t(image.step()) * info.height);
  }
  return image;
}

std::vector<ImageInfo> malformedInfos(unsigned width, unsigned height) {
  using namespace tyk::core::image;
  ImageInfo rgbAsOne(width, height, RGB);
  // Only the channel count changes; the format still says RGB. This entry has to stay first in the
  // list, because the edge detection test picks it by index.
  rgbAsOne.channels = 1;
  ImageInfo grayAsThree(width, height, Gray);
  grayAsThree.channels = 3;
  // Bytes per channel other than 0 or 1 cannot reach the library: the core
  // refuses to build such an image.
  return {rgbAsOne, grayAsThree, ImageInfo()};
}

cv::Mat pixels(const Image& image) {
  const ImageInfo& info = image.info();
  const cv::Mat view(int(info.height), int(info.width), CV_8UC(info.channels),
                     const_cast<unsigned char*>(image.constData()), std::size_t(image.step()));
  // The view borrows the image's memory. The clone lets the matrix outlive a temporary image, such
  // as the result of a conversion passed straight in.
  return view.clone();
}

std::vector<unsigned char> denseBytes(const cv::Mat& m) {
  // A matrix with row padding is not continuous; cloning packs its rows, so one run of bytes
  // covers them all.
  const cv::Mat dense = m.isContinuous() ? m : m.clone();
  return std::vector<unsigned char>(dense.data, dense.data + dense.total() * dense.elemSize());
}

// Coordinates count from the image's corner, not its region's. Nothing is checked, so x, y and
// channel must lie inside the image.
void setByte(Image& image, int x, int y, int channel, unsigned char value) {
  image.data()[std::size_t(y) * std::size_t(image.step()) +
               std::size_t(x * image.info().bytesPerPixel() + channel)] = value;
}

std::string hex(const Image& image) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : denseBytes(pixels(image))) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

Image withRoi(Image image, int x, int y, unsigned w, unsigned h) {
  tyk::core::image::setRoi(image, tyk::core::Roi(tyk::core::Point(x, y), tyk::core::Size(w, h)));
  return image;
}

Image filledRect(unsigned width, unsigned height, tyk::core::image::Format format, int x, int y, unsigned w,
                 unsigned h, unsigned char value) {
  Image image{ImageInfo(width, height, format)};
  for (unsigned row = 0; row < h; ++row) {
    for (unsigned column = 0; column < w; ++column) {
      for (int c = 0; c < image.info().channels; ++c) {
        setByte(image, x + int(column), y + int(row), c, value);
      }
    }
  }
  return image;
}

Image blobs(unsigned width, unsigned height, unsigned seed) {
  Image image = randomImage(width, height, tyk::core::image::Gray, seed);
  for (unsigned y = 0; y < height; ++y) {
    for (unsigned x = 0; x < width; ++x) {
      unsigned char& p = image.data()[y * image.step() + x];
      // Bytes 0 to 84 become 200, which is 85 of 256 values or 33 percent.
      p = p < 85 ? 200 : 0;
    }
  }
  return image;
}
