#include "MarkerBlocks.h"

#include <cstring>
#include <mutex>

#include <QString>

namespace markertest {

namespace {
std::mutex logMutex;
std::vector<std::string> collected;

void collect(QtMsgType, const QMessageLogContext&, const QString& message) {
  std::lock_guard<std::mutex> lock(logMutex);
  collected.push_back(message.toStdString());
}
} // namespace

tyk::core::image::Image imageOf(const cv::Mat& pixels, tyk::core::image::Format format) {
  tyk::core::image::Image image(tyk::core::image::ImageInfo(static_cast<unsigned>(pixels.cols),
                                                            static_cast<unsigned>(pixels.rows), format));
  const std::size_t rowBytes = static_cast<std::size_t>(pixels.cols) * pixels.elemSize();
  for (int r = 0; r < pixels.rows; ++r) {
    std::memcpy(image.data() + static_cast<std::size_t>(r) * image.step(), pixels.ptr(r), rowBytes);
  }
  return image;
}

cv::Mat matOf(const tyk::core::image::Image& image) {
  if (image.isNull()) {
    return cv::Mat();
  }
  const tyk::core::image::ImageInfo& info = image.info();
  return cv::Mat(static_cast<int>(info.height), static_cast<int>(info.width), CV_8UC(info.channels),
                 const_cast<unsigned char*>(image.constData()), static_cast<std::size_t>(image.step()));
}

DebugLog::DebugLog() {
  std::lock_guard<std::mutex> lock(logMutex);
  collected.clear();
  _previous = qInstallMessageHandler(collect);
}

DebugLog::~DebugLog() { qInstallMessageHandler(_previous); }

std::vector<std::string> DebugLog::lines() const {
  std::lock_guard<std::mutex> lock(logMutex);
  return collected;
}

} // namespace markertest
