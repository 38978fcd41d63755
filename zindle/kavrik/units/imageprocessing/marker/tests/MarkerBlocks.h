#ifndef KAVRIK_UNITS_IMAGEPROCESSING_MARKER_TESTS_MARKERBLOCKS_H
#define KAVRIK_UNITS_IMAGEPROCESSING_MARKER_TESTS_MARKERBLOCKS_H

#include <string>
#include <vector>

#include <QtGlobal>
#include <opencv2/core.hpp>

#include "tyk/core/image/Image.h"

namespace markertest {

/// A core image of the format holding a copy of the matrix's pixels (8-bit, 1, 3 or 4 channels).
tyk::core::image::Image imageOf(const cv::Mat& pixels, tyk::core::image::Format format);
/// The image's pixels as a matrix that shares them (empty for a null image).
cv::Mat matOf(const tyk::core::image::Image& image);

/// The camera that calibrateRenderedCamera calibrates: fx = fy = 800, 640 x 480.
const cv::Matx33d calibrationCamera(800, 0, 320, 0, 800, 240, 0, 0, 1);

/// A camera calibration as OpenCV's calibrateCamera gives it (64-bit float matrices).
struct CameraCalibration {
  cv::Mat camera;
  cv::Mat distortion;
};

/// Calibrates calibrationCamera with OpenCV from chessboards rendered as it sees them.
CameraCalibration calibrateRenderedCamera();

/// Collects Qt's debug output while it lives.
class DebugLog {
public:
  DebugLog();
  ~DebugLog();
  std::vector<std::string> lines() const;

private:
  QtMessageHandler _previous;
};

} // namespace markertest

#endif
