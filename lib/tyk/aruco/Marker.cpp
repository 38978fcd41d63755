/*
 * Holds the corners, id and pose of one marker and derives a centre, a drawing and world-frame
 * numbers from them. The pose matrices are normally headers over arrays inside the object, so copy
 * construction and assignment go through assignPose, which points the copy at its own arrays
 * instead of the source's. centerWorld and rotationWorld read the public matrices through
 * readVector, because a caller can replace them with another shape or depth. Code that needs four
 * corners checks the count first, as the base vector can hold any number.
 */
#include "tyk/aruco/Marker.h"

#include <cmath>
#include <string>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

namespace aruco {
namespace {

const float pi = 3.1415927f;
const float halfPi = 1.5707964f;
const float twoPi = 6.2831855f;

/// The three components of a pose vector, or false when it has not three finite-sized elements of
/// float or double.
bool readVector(const cv::Mat& m, float out[3]) {
  if (m.total() != 3 || m.channels() != 1 || (m.depth() != CV_32F && m.depth() != CV_64F)) {
    return false;
  }
  cv::Mat f;
  // reshape brings 1 x 3 and 3 x 1 input to one column, so reading by row works for both.
  m.reshape(1, 3).convertTo(f, CV_32F);
  for (int i = 0; i < 3; ++i) {
    out[i] = f.at<float>(i, 0);
  }
  return true;
}

// Wraps an angle by whole turns; an infinite value would never leave the loops, so it goes back
// unchanged. The order of the loops matters: -1e-9 plus twoPi rounds to twoPi itself, which the
// second loop then brings to 0.
float toZeroTwoPi(float a) {
  if (!std::isfinite(a)) {
    return a;
  }
  while (a < 0.0f) {
    a += twoPi;
  }
  while (a >= twoPi) {
    a -= twoPi;
  }
  return a;
}

bool finite(const cv::Point2f& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

} // namespace

Marker::Marker() : id(-1), ssize(-1.0f), _r{0.0f, 0.0f, 0.0f}, _t{0.0f, 0.0f, 0.0f} {
  Rvec = cv::Mat(3, 1, CV_32F, _r);
  Tvec = cv::Mat(3, 1, CV_32F, _t);
}

Marker::Marker(const std::vector<cv::Point2f>& corners, int markerId) : Marker() {
  std::vector<cv::Point2f>::operator=(corners);
  id = markerId;
}

Marker::Marker(const Marker& other) : std::vector<cv::Point2f>(other), id(other.id), ssize(other.ssize) {
  assignPose(other.Rvec, other.Tvec);
}

Marker& Marker::operator=(const Marker& other) {
  if (this != &other) {
    std::vector<cv::Point2f>::operator=(other);
    id = other.id;
    ssize = other.ssize;
    assignPose(other.Rvec, other.Tvec);
  }
  return *this;
}

void Marker::assignPose(const cv::Mat& r, const cv::Mat& t) {
  const auto assign = [](const cv::Mat& from, float* storage, cv::Mat& to) {
    if (from.rows == 3 && from.cols == 1 && from.type() == CV_32FC1 && from.isContinuous()) {
      // Read before writing: from may already be this storage.
      const float* values = from.ptr<float>();
      const float a = values[0];
      const float b = values[1];
      const float c = values[2];
      storage[0] = a;
      storage[1] = b;
      storage[2] = c;
      to = cv::Mat(3, 1, CV_32F, storage);
    } else {
      to = from.clone();
    }
  };
  assign(r, _r, Rvec);
  assign(t, _t, Tvec);
}

Marker::~Marker() = default;

bool Marker::isValid() const { return size() == 4 && id >= 0 && id < 1024; }

void Marker::draw(cv::Mat& image, const cv::Scalar& color, int lineWidth, bool writeId) const {
  if (image.empty() || image.depth() != CV_8U || image.dims != 2 ||
      (image.channels() != 1 && image.channels() != 3 && image.channels() != 4) || size() != 4) {
    return;
  }
  for (const cv::Point2f& p : *this) {
    // Non-finite or far-off corners have no usable integer pixel position, so nothing is drawn,
    // not even the sides that would fit.
    if (!finite(p) || std::fabs(p.x) > 1e6f || std::fabs(p.y) > 1e6f) {
      return;
    }
  }
  const int width = std::max(1, std::min(lineWidth, 32));
  for (std::size_t i = 0; i < 4; ++i) {
    cv::line(image, (*this)[i], (*this)[(i + 1) % 4], color, width, cv::LINE_8);
  }
  if (writeId) {
    const std::string text = "id=" + std::to_string(id);
    const cv::Size textSize = cv::getTextSize(text, cv::FONT_HERSHEY_SIMPLEX, 0.6, 2, nullptr);
    const cv::Point2f center = getCenter();
    // putText takes the bottom-left corner of the text, hence half the width to the left and half
    // the height down.
    cv::putText(image, text,
                cv::Point(cvRound(center.x) - textSize.width / 2, cvRound(center.y) + textSize.height / 2),
                cv::FONT_HERSHEY_SIMPLEX, 0.6, color, 2);
  }
}

cv::Point2f Marker::getCenter() const {
  if (size() != 4) {
    return cv::Point2f(0.0f, 0.0f);
  }
  cv::Point2f sum(0.0f, 0.0f);
  for (const cv::Point2f& p : *this) {
    sum += p;
  }
  return sum * 0.25f;
}

cv::Point3f Marker::centerWorld() const {
  float t[3];
  if (!readVector(Tvec, t)) {
    return cv::Point3f(0.0f, 0.0f, 0.0f);
  }
  return cv::Point3f(t[0] / 10.0f, -t[1] / 10.0f, -t[2] / 10.0f);
}

cv::Point3f Marker::rotationWorld() const {
  float r[3];
  if (!readVector(Rvec, r) || (r[0] == 0.0f && r[1] == 0.0f && r[2] == 0.0f)) {
    return cv::Point3f(0.0f, 0.0f, 0.0f);
  }
  for (float v : r) {
    if (!std::isfinite(v)) {
      const float nan = std::nanf("");
      return cv::Point3f(nan, nan, nan);
    }
  }
  cv::Mat rotation;
  cv::Rodrigues(cv::Mat(3, 1, CV_32F, r), rotation);
  const cv::Matx33f R(rotation);
  float theta;
  float psi;
  float phi = 0.0f;
  // At plus or minus 1 the cosine would be 0 and the divisions would break down, so those cases
  // read psi from the first row and leave phi at 0. In the usual case a quarter turn about z gives
  // R(2, 0) = 0, theta = pi, c = -1, phi = -pi / 2 and a third angle of 3 pi / 2.
  if (std::fabs(R(2, 0)) != 1.0f) {
    theta = pi - std::asin(R(2, 0));
    const float c = std::cos(theta);
    psi = std::atan2(R(2, 1) / c, R(2, 2) / c);
    phi = std::atan2(R(1, 0) / c, R(0, 0) / c);
  } else if (R(2, 0) == -1.0f) {
    theta = halfPi;
    psi = std::atan2(R(0, 1), R(0, 2)) + theta;
  } else {
    theta = -halfPi;
    psi = std::atan2(-R(0, 1), -R(0, 2)) - theta;
  }
  return cv::Point3f(toZeroTwoPi(psi), toZeroTwoPi(pi - theta), toZeroTwoPi(pi - phi));
}

} // namespace aruco
