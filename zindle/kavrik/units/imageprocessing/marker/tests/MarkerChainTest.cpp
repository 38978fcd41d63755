// Calibration, detection and position in a row, as a diagram chains them: a camera calibrated by
// OpenCV from rendered chessboards, its file text in the calibration block, markers of a scene
// seen by that camera.
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

// The scene uses the camera that also rendered the chessboards, so a good calibration has to
// reproduce the scene's true distances.
const cv::Matx33d trueCamera = markertest::calibrationCamera;

/// The camera-parameter file text that OpenCV's calibration gives for the true camera.
std::string calibrate() {
  const markertest::CameraCalibration calibration = markertest::calibrateRenderedCamera();
  cv::FileStorage fs(".yml", cv::FileStorage::WRITE | cv::FileStorage::MEMORY | cv::FileStorage::FORMAT_YAML);
  // This size becomes the key the calibration block looks up, so it has to equal the size of the
  // scene's image.
  fs << "image_width" << 640 << "image_height" << 480;
  fs << "camera_matrix" << calibration.camera << "distortion_coefficients" << calibration.distortion;
  return fs.releaseAndGetString();
}

TEST(MarkerChain, ACalibratedCameraGivesTheMarkersDistance) {
  const std::string text = calibrate();
  arucotest::MarkerScene scene;
  scene.camera = trueCamera;
  // The side of 100 must agree with "markersidelength" below, because the solved distance grows in
  // proportion to it.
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
  // The second pass gives the detector the bare image, without parameters, so it falls back to its
  // stand-by camera.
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
      // The position block flips y and z and divides by ten: the marker at (-60, 30, 900) is
      // expected at (-6, -3, -90).
      const double expected = -truth.tvec[2] / 10.0;
      if (calibrated) {
        // The tolerance is 3 % of the distance on all three axes, 2.7 for the first marker,
        // because x and y may be close to zero.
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
