#ifndef TYK_ARUCO_TESTS_MARKERSCENE_H
#define TYK_ARUCO_TESTS_MARKERSCENE_H

#include <vector>

#include <opencv2/core.hpp>

namespace arucotest {

/// One marker of a rendered scene: its id, side length and pose in the camera frame (OpenCV's
/// marker frame: corners from (-L/2, L/2, 0) clockwise, z out of the face).
struct PlacedMarker {
  int id;
  float side;
  cv::Vec3d rvec;
  cv::Vec3d tvec;
};

/// A camera looking at markers: OpenCV's own marker images warped into the view by the
/// projection of their corners, on a light background, with Gaussian noise.
struct MarkerScene {
  cv::Matx33d camera;
  cv::Size size;
  std::vector<PlacedMarker> markers;

  /// fx = fy = 800, principal point at the centre of 640 x 480.
  MarkerScene();
  /// The grey image, noise of standard deviation sigma from a fixed seed.
  cv::Mat render(double sigma = 3.0, unsigned seed = 1) const;
  /// The projected outer corners of marker i, clockwise from its top-left.
  std::vector<cv::Point2f> corners(std::size_t i) const;
};

/// The rotation of a marker that faces the camera, turned by angle (radians) about the axis of a
/// frame with x to the right, y up and z towards the viewer (axis 0, 1 or 2).
cv::Vec3d facingRotation(int axis, double angle);

} // namespace arucotest

#endif
