#include "MarkerScene.h"

#include <opencv2/aruco.hpp>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

namespace arucotest {

MarkerScene::MarkerScene() : camera(800, 0, 320, 0, 800, 240, 0, 0, 1), size(640, 480) {}

std::vector<cv::Point2f> MarkerScene::corners(std::size_t i) const {
  const PlacedMarker& m = markers.at(i);
  const float h = m.side / 2.0f;
  const std::vector<cv::Point3f> object = {{-h, h, 0.0f}, {h, h, 0.0f}, {h, -h, 0.0f}, {-h, -h, 0.0f}};
  std::vector<cv::Point2f> image;
  cv::projectPoints(object, m.rvec, m.tvec, camera, cv::noArray(), image);
  return image;
}

cv::Mat MarkerScene::render(double sigma, unsigned seed) const {
  cv::Mat scene(size, CV_8UC1, cv::Scalar(225));
  const cv::Ptr<cv::aruco::Dictionary> dictionary =
      cv::aruco::getPredefinedDictionary(cv::aruco::DICT_ARUCO_ORIGINAL);
  const int pixels = 350;
  for (std::size_t i = 0; i < markers.size(); ++i) {
    cv::Mat marker;
    cv::aruco::drawMarker(dictionary, markers[i].id, pixels, marker, 1);
    // Pixel centres sit at whole coordinates, so the marker's outer edges lie half a pixel out.
    const float e = -0.5f;
    const float f = pixels - 0.5f;
    const std::vector<cv::Point2f> source = {{e, e}, {f, e}, {f, f}, {e, f}};
    const cv::Mat h = cv::getPerspectiveTransform(source, corners(i));
    cv::Mat warped;
    cv::Mat mask;
    cv::warpPerspective(marker, warped, h, size, cv::INTER_AREA, cv::BORDER_CONSTANT, cv::Scalar(0));
    cv::warpPerspective(cv::Mat(marker.size(), CV_8UC1, cv::Scalar(255)), mask, h, size, cv::INTER_AREA,
                        cv::BORDER_CONSTANT, cv::Scalar(0));
    // Blend by coverage, so that the marker's edges are anti-aliased like a camera's.
    cv::Mat s;
    cv::Mat w;
    cv::Mat m;
    scene.convertTo(s, CV_32F);
    warped.convertTo(w, CV_32F);
    mask.convertTo(m, CV_32F, 1.0 / 255.0);
    cv::Mat blended = w + s.mul(1.0 - m);
    blended.convertTo(scene, CV_8U);
  }
  cv::Mat noise(size, CV_32F);
  cv::RNG rng(seed);
  rng.fill(noise, cv::RNG::NORMAL, 0.0, sigma);
  cv::Mat s;
  scene.convertTo(s, CV_32F);
  s += noise;
  s.convertTo(scene, CV_8U);
  return scene;
}

cv::Vec3d facingRotation(int axis, double angle) {
  // Facing the camera, the marker's axes are the viewer frame's: x, -y, -z in camera axes.
  const cv::Matx33d facing(1, 0, 0, 0, -1, 0, 0, 0, -1);
  cv::Vec3d turn(0, 0, 0);
  turn[axis] = angle;
  cv::Matx33d r;
  cv::Rodrigues(turn, r);
  cv::Vec3d rvec;
  cv::Rodrigues(facing * r, rvec);
  return rvec;
}

} // namespace arucotest
