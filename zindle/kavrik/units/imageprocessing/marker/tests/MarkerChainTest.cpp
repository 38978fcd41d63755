// Calibration, detection and position in a row, as a diagram chains them: a camera calibrated by
// OpenCV from rendered chessboards, its file text in the calibration block, markers of a scene
// seen by that camera.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include "BlockHarness.h"
#include "Calibration.h"
#include "MarkerBlocks.h"
#include "MarkerDetection.h"
#include "MarkerPosition.h"
#include "MarkerScene.h"

namespace {

using blocktest::BlockHarness;
using kavrik::units::imageprocessing::marker::Calibration;
using kavrik::units::imageprocessing::marker::MarkerDetection;
using kavrik::units::imageprocessing::marker::MarkerPosition;
using tyk::core::variant::Variant;

const cv::Matx33d trueCamera(800, 0, 320, 0, 800, 240, 0, 0, 1);
const cv::Size patternSize(9, 6);
const float square = 30.0f;

/// A chessboard of 10 x 7 squares (9 x 6 inner corners) seen by the true camera from a pose.
cv::Mat renderChessboard(const cv::Vec3d& rvec, const cv::Vec3d& tvec) {
  const int cell = 40;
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
  for (const cv::Point2f& p : source) {
    object.emplace_back((p.x - board.cols / 2.0f) * square / cell, (p.y - board.rows / 2.0f) * square / cell,
                        0.0f);
  }
  std::vector<cv::Point2f> image;
  cv::projectPoints(object, rvec, tvec, trueCamera, cv::noArray(), image);
  cv::Mat out;
  cv::warpPerspective(board, out, cv::getPerspectiveTransform(source, image), cv::Size(640, 480),
                      cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(180));
  return out;
}

/// The camera-parameter file text that OpenCV's calibration gives for the true camera.
std::string calibrate() {
  std::vector<std::vector<cv::Point3f>> objects;
  std::vector<std::vector<cv::Point2f>> images;
  std::vector<cv::Point3f> pattern;
  for (int r = 0; r < patternSize.height; ++r) {
    for (int c = 0; c < patternSize.width; ++c) {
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
    if (!cv::findChessboardCorners(view, patternSize, corners)) {
      continue;
    }
    cv::cornerSubPix(view, corners, cv::Size(5, 5), cv::Size(-1, -1),
                     cv::TermCriteria(cv::TermCriteria::EPS + cv::TermCriteria::COUNT, 30, 0.01));
    objects.push_back(pattern);
    images.push_back(corners);
  }
  EXPECT_GE(images.size(), 4u);
  cv::Mat camera;
  cv::Mat distortion;
  std::vector<cv::Mat> rvecs;
  std::vector<cv::Mat> tvecs;
  cv::calibrateCamera(objects, images, cv::Size(640, 480), camera, distortion, rvecs, tvecs);
  cv::FileStorage fs(".yml", cv::FileStorage::WRITE | cv::FileStorage::MEMORY | cv::FileStorage::FORMAT_YAML);
  fs << "image_width" << 640 << "image_height" << 480;
  fs << "camera_matrix" << camera << "distortion_coefficients" << distortion;
  return fs.releaseAndGetString();
}

TEST(MarkerChain, ACalibratedCameraGivesTheMarkersDistance) {
  const std::string text = calibrate();
  arucotest::MarkerScene scene;
  scene.camera = trueCamera;
  scene.markers = {{21, 100.0f, arucotest::facingRotation(1, 0.3), {-60, 30, 900}},
                   {22, 100.0f, arucotest::facingRotation(0, -0.2), {120, -40, 1100}}};
  const tyk::core::image::Image image = markertest::imageOf(scene.render(), tyk::core::image::Gray);

  BlockHarness calibration = BlockHarness::of<Calibration>();
  calibration.set("c0", Variant(text));
  calibration.start();
  BlockHarness detection = BlockHarness::of<MarkerDetection>();
  detection.set({{"markersidelength", Variant(100.0f)},
                 {"threshold_method", Variant(1)},
                 {"threshold_param1", Variant(7.0)},
                 {"threshold_param2", Variant(7.0)}});
  for (bool calibrated : {true, false}) {
    SCOPED_TRACE(calibrated ? "calibrated" : "stand-by camera");
    calibration.set("input", Variant(image));
    calibration.step();
    detection.set("image", calibrated ? calibration.output("output") : Variant(image));
    detection.step();
    for (const arucotest::PlacedMarker& truth : scene.markers) {
      BlockHarness position = BlockHarness::of<MarkerPosition>();
      position.set({{"image", detection.output("output")}, {"id", Variant(truth.id)}});
      position.step();
      ASSERT_TRUE(position.output<bool>("found")) << truth.id;
      const double z = position.output<float>("posz");
      const double expected = -truth.tvec[2] / 10.0;
      if (calibrated) {
        EXPECT_NEAR(z, expected, 0.03 * std::abs(expected));
        EXPECT_NEAR(position.output<float>("posx"), truth.tvec[0] / 10.0, 0.03 * std::abs(expected));
        EXPECT_NEAR(position.output<float>("posy"), -truth.tvec[1] / 10.0, 0.03 * std::abs(expected));
      } else {
        // The stand-by camera's focal length is 500 instead of 800.
        EXPECT_NEAR(z, expected * 500.0 / 800.0, 0.05 * std::abs(expected));
      }
    }
  }
}

} // namespace
