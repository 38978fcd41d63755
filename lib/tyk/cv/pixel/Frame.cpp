/*
 * Lays OpenCV matrix headers over core images without copying, creates result images, holds the
 * process-wide work buffer limit and writes log lines. The headers borrow pixels, so the image
 * must stay alive and keep its buffer while one is in use.
 */
#include "tyk/cv/pixel/Frame.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "tyk/core/Log.h"

namespace tyk {
namespace cv {
namespace pixel {

using core::image::Image;
using core::image::ImageInfo;

bool isWellFormed(const Image& image) {
  if (image.isNull()) {
    return false;
  }
  const ImageInfo& info = image.info();
  const int channels = core::image::numChannels(info.format);
  // The step test makes sure that a full row of pixels fits into the distance between rows.
  return channels > 0 && info.channels == channels && info.bytesPerChannel == 1 && info.width > 0 &&
         info.height > 0 && image.step() >= int(info.width) * channels;
}

::cv::Mat view(const Image& image, const core::Roi& rect) {
  const int width = static_cast<int>(rect.size().width());
  const int height = static_cast<int>(rect.size().height());
  if (width <= 0 || height <= 0 || image.isNull()) {
    return ::cv::Mat();
  }
  const int channels = image.info().channels;
  // Rows are found by the step, which may include padding, and columns by the channel count:
  // offset (2, 3) with step 32 and 3 channels starts at byte 3 * 32 + 2 * 3 = 102.
  const unsigned char* first = image.constData() +
                               std::size_t(rect.offset().y()) * std::size_t(image.step()) +
                               std::size_t(rect.offset().x()) * std::size_t(channels);
  // The header is only ever read through; OpenCV has no const matrix type.
  return ::cv::Mat(height, width, CV_8UC(channels), const_cast<unsigned char*>(first),
                   std::size_t(image.step()));
}

::cv::Mat roiView(const Image& image) { return view(image, core::image::getRoi(image)); }

::cv::Mat writableView(Image& image) {
  if (image.isNull()) {
    return ::cv::Mat();
  }
  const ImageInfo& info = image.info();
  return ::cv::Mat(int(info.height), int(info.width), CV_8UC(info.channels), image.data(),
                   std::size_t(image.step()));
}

Image createImage(const ImageInfo& info, unsigned int width, unsigned int height) {
  if (width == 0 || height == 0) {
    return Image();
  }
  // Works on a copy, so the caller's info keeps its own size.
  ImageInfo sized = info;
  sized.width = width;
  sized.height = height;
  return Image(sized);
}

namespace {
// Atomic, so one thread may change the limit while another reads it.
std::atomic<std::size_t> limit{std::size_t(std::numeric_limits<int>::max())};
} // namespace

std::size_t workBufferLimit() { return limit.load(); }

void setWorkBufferLimit(std::size_t bytes) { limit.store(bytes); }

void logLine(const std::string& text) {
  std::string line = text;
  std::replace(line.begin(), line.end(), '\n', ' ');
  core::Log::singleton() << line << '\n';
}

} // namespace pixel
} // namespace cv
} // namespace tyk
