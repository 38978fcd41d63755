#include "tyk/cv/Labelling.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "tyk/cv/pixel/Frame.h"
#include "tyk/cv/pixel/Kit.h"

namespace tyk {
namespace cv {

using core::image::Image;

namespace {

const int HighestLabel = 254;

/// The work buffer of all labelling calls: one 32-bit label per pixel. It is
/// kept between calls and only grows; the mutex makes concurrent calls wait.
struct LabelBuffer {
  std::mutex mutex;
  ::cv::Mat labels;
};

LabelBuffer& labelBuffer() {
  static LabelBuffer buffer;
  return buffer;
}

/// True when the 16 source bytes from p on are all 0.
inline bool backgroundBlock(const uchar* p) {
  std::uint64_t a;
  std::uint64_t b;
  std::memcpy(&a, p, 8);
  std::memcpy(&b, p + 8, 8);
  return (a | b) == 0;
}

bool isGray(const Image& image) {
  return pixel::isWellFormed(image) && image.info().format == core::image::Gray;
}

} // namespace

Image labelmarkers(const Image& image, int* count) {
  if (count) {
    *count = 0;
  }
  if (!isGray(image)) {
    return Image();
  }
  const core::Roi roi = core::image::getRoi(image);
  const int width = int(roi.size().width());
  const int height = int(roi.size().height());
  if (std::uint64_t(width) * std::uint64_t(height) * sizeof(int) > pixel::workBufferLimit()) {
    pixel::logLine("tyk::cv::labelmarkers: not enough memory");
    return Image();
  }
  int given = 0;
  Image result = pixel::guarded("tyk::cv::labelmarkers: not enough memory", [&] {
    Image labelled = pixel::createImage(image.info(), unsigned(width), unsigned(height));
    if (labelled.isNull()) {
      return labelled;
    }
    LabelBuffer& buffer = labelBuffer();
    std::lock_guard<std::mutex> lock(buffer.mutex);
    if (buffer.labels.rows < height || buffer.labels.cols < width) {
      buffer.labels.release();
      buffer.labels.create(std::max(height, buffer.labels.rows), std::max(width, buffer.labels.cols), CV_32S);
    }
    ::cv::Mat labels = buffer.labels(::cv::Rect(0, 0, width, height));
    const ::cv::Mat source = pixel::view(image, roi);
    const int groups = ::cv::connectedComponents(source, labels, 8, CV_32S);
    // Renumber in the order of each group's first pixel: -1 marks a group
    // not met yet, 0 the groups beyond the highest label. The new image's
    // pixels start zeroed, so the background is skipped, 16 pixels at a time
    // where the source shows it, without reading their labels.
    std::vector<int> renumbered(std::size_t(groups), -1);
    ::cv::Mat dst = pixel::writableView(labelled);
    for (int y = 0; y < height; ++y) {
      const uchar* mask = source.ptr<uchar>(y);
      const int* in = labels.ptr<int>(y);
      uchar* out = dst.ptr<uchar>(y);
      for (int block = 0; block < width; block += 16) {
        const int end = std::min(block + 16, width);
        if (end - block == 16 && backgroundBlock(mask + block)) {
          continue;
        }
        for (int x = block; x < end; ++x) {
          if (in[x] == 0) {
            continue;
          }
          int& mapped = renumbered[std::size_t(in[x])];
          if (mapped < 0) {
            mapped = given < HighestLabel ? ++given : 0;
          }
          out[x] = static_cast<uchar>(mapped);
        }
      }
    }
    return labelled;
  });
  if (count && !result.isNull()) {
    *count = given;
  }
  return result;
}

void labelmarkersinfo(const Image& image, int minimumSize, core::Vector<core::Point>& centres,
                      core::Vector<int>& sizes) {
  centres = core::Vector<core::Point>();
  sizes = core::Vector<int>();
  if (!isGray(image)) {
    return;
  }
  std::int64_t sumX[256] = {};
  std::int64_t sumY[256] = {};
  std::int64_t pixels[256] = {};
  const ::cv::Mat roi = pixel::roiView(image);
  for (int y = 0; y < roi.rows; ++y) {
    const uchar* p = roi.ptr<uchar>(y);
    for (int x = 0; x < roi.cols; ++x) {
      const uchar v = p[x];
      if (v) {
        sumX[v] += x;
        sumY[v] += y;
        ++pixels[v];
      }
    }
  }
  for (int label = 1; label < 256; ++label) {
    if (pixels[label] > 0 && pixels[label] >= minimumSize) {
      centres.append(core::Point(int(sumX[label] / pixels[label]), int(sumY[label] / pixels[label])));
      sizes.append(int(pixels[label]));
    }
  }
}

} // namespace cv
} // namespace tyk
