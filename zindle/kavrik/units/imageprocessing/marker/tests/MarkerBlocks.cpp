/*
 * Shared tools of the marker tests: conversions between matrices and core images, a camera
 * calibration made from rendered views, and a capture of Qt's log. The calibration draws a flat
 * chessboard, projects it through calibrationCamera from several poses, finds the corners again
 * and lets OpenCV solve for the camera. The log capture collects into one list for the whole
 * process, so a new DebugLog also empties what an earlier one gathered.
 */
#include "MarkerBlocks.h"

#include <cstring>
#include <mutex>

#include <QString>
#include <gtest/gtest.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

namespace markertest {

namespace {
// Qt may call a message handler from several threads at once, so the list is touched only under
// this lock.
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
  // Copied row by row because the matrix and the image may pad their rows differently.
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
  // The matrix borrows the image's pixels: the image must outlive it, and writing through it would
  // change an image taken as const.
  return cv::Mat(static_cast<int>(info.height), static_cast<int>(info.width), CV_8UC(info.channels),
                 const_cast<unsigned char*>(image.constData()), static_cast<std::size_t>(image.step()));
}

namespace {

const cv::Size patternSize(9, 6);
const float square = 30.0f;

/// A chessboard of 10 x 7 squares (9 x 6 inner corners) seen by the true camera from a pose.
cv::Mat renderChessboard(const cv::Vec3d& rvec, const cv::Vec3d& tvec) {
  const int cell = 40;
  // One cell of white surrounds the squares, as the corner finder needs a light border; the board
  // is 480 x 360 pixels.
  cv::Mat board(7 * cell + 2 * cell, 10 * cell + 2 * cell, CV_8UC1, cv::Scalar(255));
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 10; ++c) {
      if ((r + c) % 2 == 0) {
        board(cv::Rect(cell + c * cell, cell + r * cell, cell, cell)).setTo(0);
      }
    }
  }
  // Board pixel (u, v) lies at ((u - cell * 6) * square / cell, (v - cell * 4.5) * square / cell, 0)
  // with the pattern's centre at the origin.
  const std::vector<cv::Point2f> source = {{0, 0},
                                           {static_cast<float>(board.cols), 0},
                                           {static_cast<float>(board.cols), static_cast<float>(board.rows)},
                                           {0, static_cast<float>(board.rows)}};
  std::vector<cv::Point3f> object;
  // The four board corners in world units: pixel (0, 0) becomes (-240 * 30 / 40, -180 * 30 / 40) =
  // (-180, -135).
  for (const cv::Point2f& p : source) {
    object.emplace_back((p.x - board.cols / 2.0f) * square / cell, (p.y - board.rows / 2.0f) * square / cell,
                        0.0f);
  }
  std::vector<cv::Point2f> image;
  // No distortion is passed, so straight board edges stay straight and a single perspective warp
  // renders the view exactly.
  cv::projectPoints(object, rvec, tvec, calibrationCamera, cv::noArray(), image);
  cv::Mat out;
  cv::warpPerspective(board, out, cv::getPerspectiveTransform(source, image), cv::Size(640, 480),
                      cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(180));
  return out;
}

} // namespace

CameraCalibration calibrateRenderedCamera() {
  std::vector<std::vector<cv::Point3f>> objects;
  std::vector<std::vector<cv::Point2f>> images;
  std::vector<cv::Point3f> pattern;
  for (int r = 0; r < patternSize.height; ++r) {
    for (int c = 0; c < patternSize.width; ++c) {
      // Matches the rendering: inner corner 0 lies at board pixel 80, and (80 - 240) * 30 / 40 =
      // -120 = (0 - 4) * 30.
      pattern.emplace_back((c - 4) * square, (r - 2.5f) * square, 0.0f);
    }
  }
  const std::vector<std::pair<cv::Vec3d, cv::Vec3d>> poses = {
      {{0.3, 0.0, 0.0}, {0, 0, 600}},      {{-0.3, 0.2, 0.0}, {20, 10, 650}},
      {{0.0, 0.4, 0.2}, {-30, 0, 700}},    {{0.2, -0.4, -0.1}, {0, 20, 620}},
      {{-0.4, -0.2, 0.3}, {10, -20, 680}}, {{0.1, 0.3, -0.3}, {0, 0, 560}}};
  for (const auto& pose : poses) {
    const cv::Mat view = renderChessboard(pose.first, pose.second);
    std::vector<cv::Point2f> corners;
    // A view without a full set of corners is dropped before either list grows, as the two lists
    // must pair up by index.
    if (!cv::findChessboardCorners(view, patternSize, corners)) {
      continue;
    }
    // Refines within 11 x 11 pixels until a corner moves less than 0.01 pixel or 30 rounds have
    // passed.
    cv::cornerSubPix(view, corners, cv::Size(5, 5), cv::Size(-1, -1),
                     cv::TermCriteria(cv::TermCriteria::EPS + cv::TermCriteria::COUNT, 30, 0.01));
    objects.push_back(pattern);
    images.push_back(corners);
  }
  // Two of the six views may fail; fewer than four usable ones fails the calling test.
  EXPECT_GE(images.size(), 4u);
  cv::Mat camera;
  cv::Mat distortion;
  std::vector<cv::Mat> rvecs;
  std::vector<cv::Mat> tvecs;
  cv::calibrateCamera(objects, images, cv::Size(640, 480), camera, distortion, rvecs, tvecs);
  return CameraCalibration{camera, distortion};
}

DebugLog::DebugLog() {
  std::lock_guard<std::mutex> lock(logMutex);
  collected.clear();
  _previous = qInstallMessageHandler(collect);
}

// Hands back the handler found at construction, so nested logs have to end in reverse order.
DebugLog::~DebugLog() { qInstallMessageHandler(_previous); }

std::vector<std::string> DebugLog::lines() const {
  std::lock_guard<std::mutex> lock(logMutex);
  return collected;
}

} // namespace markertest
