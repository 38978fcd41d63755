#ifndef TYK_ARUCO_MARKER_H
#define TYK_ARUCO_MARKER_H

#include <vector>

#include <opencv2/core.hpp>

namespace aruco {

/// A detected marker: its id (0 to 1023), its four corners in pixels (clockwise, starting at the
/// marker's top-left corner) and, when the pose was estimated, its rotation and translation
/// vectors (3 x 1, 32-bit float) in the marker frame whose corners lie at (-L/2, L/2, 0),
/// (L/2, L/2, 0), (L/2, -L/2, 0), (-L/2, -L/2, 0) with z out of the marker's face. Without an
/// estimate both vectors are (0, 0, 0).
///
/// Copies are deep. Rvec and Tvec may point into the marker itself: a matrix header taken from
/// them lives no longer than the marker (clone it to keep the values).
class Marker : public std::vector<cv::Point2f> {
public:
  /// Id -1, no corners, zero pose vectors.
  Marker();
  Marker(const std::vector<cv::Point2f>& corners, int id);
  Marker(const Marker& other);
  Marker& operator=(const Marker& other);
  ~Marker();

  /// Four corners and an id of the dictionary.
  bool isValid() const;

  /// Draws the outline in colour with the line width and, when writeId, "id=" and the id at the
  /// centre. An image that is empty or not 8-bit of 1, 3 or 4 channels is left as it is.
  void draw(cv::Mat& image, const cv::Scalar& color, int lineWidth = 1, bool writeId = true) const;

  /// The mean of the corners; (0, 0) without four corners.
  cv::Point2f getCenter() const;

  /// The marker's centre in a frame with x to the right, y up and z towards the viewer, in one
  /// tenth of the translation's unit: (t0 / 10, -t1 / 10, -t2 / 10).
  cv::Point3f centerWorld() const;
  /// The marker's orientation as three angles in radians, each in [0, 2 pi); (0, 0, 0) for a
  /// zero or unreadable rotation vector.
  cv::Point3f rotationWorld() const;

  int id;
  /// The side length the pose was estimated with; -1 without an estimate.
  float ssize;
  cv::Mat Rvec;
  cv::Mat Tvec;

private:
  /// Points Rvec and Tvec at the marker's own storage, holding the values of r and t; vectors of
  /// another shape are cloned instead.
  void assignPose(const cv::Mat& r, const cv::Mat& t);

  // The usual 3 x 1 vectors live in the marker itself, so that copying a list of markers costs
  // no allocation per vector.
  float _r[3];
  float _t[3];
};

} // namespace aruco

#endif
