#ifndef TYK_ARUCO_MARKERDETECTOR_H
#define TYK_ARUCO_MARKERDETECTOR_H

#include <memory>
#include <vector>

#include <opencv2/core.hpp>

#include "tyk/aruco/CameraParameters.h"
#include "tyk/aruco/Marker.h"

namespace aruco {

/// Finds the markers of the original ArUco dictionary (ids 0 to 1023) in a grey image and
/// estimates their poses. The image is binarised first (dark pixels 255) with a fixed level or
/// with an adaptive mean threshold; the binarised image of the last detection stays readable.
class MarkerDetector {
public:
  enum ThresholdMethods { FIXED_THRES = 0, ADPT_THRES = 1 };

  /// Adaptive, block size 7, constant 7.
  MarkerDetector();
  ~MarkerDetector();
  MarkerDetector(const MarkerDetector&) = delete;
  MarkerDetector& operator=(const MarkerDetector&) = delete;

  /// 0 fixed, 1 adaptive; other values are brought to the nearer of the two.
  void setThresholdMethod(int method);
  int getThresholdMethod() const;
  /// Fixed: param1 is the level (-1 to 255; pixels not above it count as dark). Adaptive: param1 is the
  /// block size (made odd and at least 3, at most 1023) and param2 the constant subtracted from
  /// the block's mean (-255 to 255). Values that are not numbers keep the defaults (7, 7).
  void setThresholdParams(double param1, double param2);
  void getThresholdParams(double& param1, double& param2) const;

  /// Fills markers with the markers found in grey (8-bit, one channel; an empty or other image
  /// finds none), in OpenCV's order. With valid parameters and a side length above 0 each
  /// marker's pose is estimated in the unit of the side length; otherwise the pose vectors stay
  /// (0, 0, 0). With setYPerpendicular the marker frame is turned so that y leaves the face.
  void detect(const cv::Mat& grey, std::vector<Marker>& markers, const CameraParameters& params,
              float markerSize = -1.0f, bool setYPerpendicular = false);

  /// The binarised image of the last detection (the size of its input, 255 on dark pixels);
  /// empty before the first.
  const cv::Mat& getThresholdedImage() const;

private:
  struct Impl;
  std::unique_ptr<Impl> _d;
};

} // namespace aruco

#endif
