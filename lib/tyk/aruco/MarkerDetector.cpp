#include "tyk/aruco/MarkerDetector.h"

#include <algorithm>
#include <cmath>

#include <opencv2/aruco.hpp>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

namespace aruco {
namespace {

// The detector's own adaptive window for an image that is already binarised: one window, wide
// enough to see both sides of a marker's border.
const int binaryWindow = 23;

int blockSizeOf(double param1) {
  const double clamped = std::min(std::max(param1, 3.0), 1023.0);
  int size = static_cast<int>(clamped);
  if (size % 2 == 0) {
    ++size;
  }
  return size;
}

double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

/// (R * Rx(pi / 2)) as a rotation vector: the marker frame turned about its x axis so that its y
/// axis leaves the marker's face.
void turnYOutOfFace(cv::Mat& rvec) {
  cv::Matx33d r;
  cv::Rodrigues(rvec, r);
  const cv::Matx33d rx(1, 0, 0, 0, 0, -1, 0, 1, 0);
  cv::Rodrigues(cv::Mat(r * rx), rvec);
}

} // namespace

struct MarkerDetector::Impl {
  int method = ADPT_THRES;
  double param1 = 7.0;
  double param2 = 7.0;
  cv::Ptr<cv::aruco::Dictionary> dictionary =
      cv::aruco::getPredefinedDictionary(cv::aruco::DICT_ARUCO_ORIGINAL);
  cv::Ptr<cv::aruco::DetectorParameters> parameters = cv::aruco::DetectorParameters::create();
  cv::Mat thresholded;
  // The adaptive threshold image is made only when asked for, from a copy of the last input.
  cv::Mat source;
  bool pending = false;
  int pendingBlock = 7;
  double pendingConstant = 7.0;
  cv::Mat binary;
  std::vector<std::vector<cv::Point2f>> corners;
  std::vector<int> ids;
};

MarkerDetector::MarkerDetector() : _d(new Impl) {}

MarkerDetector::~MarkerDetector() = default;

void MarkerDetector::setThresholdMethod(int method) { _d->method = method <= 0 ? FIXED_THRES : ADPT_THRES; }

int MarkerDetector::getThresholdMethod() const { return _d->method; }

void MarkerDetector::setThresholdParams(double param1, double param2) {
  _d->param1 = finiteOr(param1, 7.0);
  _d->param2 = finiteOr(param2, 7.0);
}

void MarkerDetector::getThresholdParams(double& param1, double& param2) const {
  param1 = _d->param1;
  param2 = _d->param2;
}

const cv::Mat& MarkerDetector::getThresholdedImage() const {
  Impl& d = *_d;
  if (d.pending) {
    cv::adaptiveThreshold(d.source, d.thresholded, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV,
                          d.pendingBlock, d.pendingConstant);
    d.pending = false;
  }
  return d.thresholded;
}

void MarkerDetector::detect(const cv::Mat& grey, std::vector<Marker>& markers, const CameraParameters& params,
                            float markerSize, bool setYPerpendicular) {
  markers.clear();
  Impl& d = *_d;
  d.pending = false;
  if (grey.empty() || grey.type() != CV_8UC1 || grey.dims != 2) {
    d.thresholded.release();
    return;
  }
  cv::aruco::DetectorParameters& p = *d.parameters;
  const cv::Mat* searched = &grey;
  if (d.method == FIXED_THRES) {
    const double level = std::min(std::max(d.param1, -1.0), 255.0);
    cv::threshold(grey, d.thresholded, level, 255, cv::THRESH_BINARY_INV);
    // OpenCV's detector thresholds adaptively only; fed the binarised image (markers black on
    // white) with one window, it keeps exactly the fixed level's edges.
    cv::bitwise_not(d.thresholded, d.binary);
    searched = &d.binary;
    p.adaptiveThreshWinSizeMin = binaryWindow;
    p.adaptiveThreshWinSizeMax = binaryWindow;
    p.adaptiveThreshWinSizeStep = binaryWindow;
    p.adaptiveThreshConstant = 7.0;
  } else {
    const int block = blockSizeOf(d.param1);
    const double constant = std::min(std::max(d.param2, -255.0), 255.0);
    grey.copyTo(d.source);
    d.pendingBlock = block;
    d.pendingConstant = constant;
    d.pending = true;
    p.adaptiveThreshWinSizeMin = block;
    p.adaptiveThreshWinSizeMax = block;
    p.adaptiveThreshWinSizeStep = block;
    p.adaptiveThreshConstant = constant;
  }
  d.corners.clear();
  d.ids.clear();
  cv::aruco::detectMarkers(*searched, d.dictionary, d.corners, d.ids, d.parameters);

  const bool estimate = params.isValid() && markerSize > 0.0f && std::isfinite(markerSize);
  std::vector<cv::Point3f> object;
  if (estimate) {
    const float h = markerSize / 2.0f;
    object = {{-h, h, 0.0f}, {h, h, 0.0f}, {h, -h, 0.0f}, {-h, -h, 0.0f}};
  }
  markers.reserve(d.ids.size());
  for (std::size_t i = 0; i < d.ids.size(); ++i) {
    markers.emplace_back(d.corners[i], d.ids[i]);
    Marker& marker = markers.back();
    if (!estimate || marker.size() != 4) {
      continue;
    }
    cv::Mat rvec;
    cv::Mat tvec;
    if (!cv::solvePnP(object, d.corners[i], params.CameraMatrix, params.Distorsion, rvec, tvec, false,
                      cv::SOLVEPNP_ITERATIVE)) {
      continue;
    }
    if (setYPerpendicular) {
      turnYOutOfFace(rvec);
    }
    rvec.convertTo(marker.Rvec, CV_32F);
    tvec.convertTo(marker.Tvec, CV_32F);
    marker.Rvec = marker.Rvec.reshape(1, 3);
    marker.Tvec = marker.Tvec.reshape(1, 3);
    marker.ssize = markerSize;
  }
}

} // namespace aruco
