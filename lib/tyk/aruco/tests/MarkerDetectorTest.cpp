/*
 * Runs MarkerDetector on rendered scenes whose markers are known and compares ids, corners, poses
 * and the binarised image with the scene or with OpenCV's own functions. DetectionInScene checks
 * whole scenes with both threshold methods, and ThresholdedImage checks what becomes of the
 * threshold settings. Single tests cover defaults, inputs that give no pose, the turned frame,
 * images that cannot be searched and a region of a larger image. Tests that need no pose can pass
 * default CameraParameters, which are invalid and so switch the estimation off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include "MarkerScene.h"
#include "tyk/aruco/MarkerDetector.h"

using arucotest::MarkerScene;
using arucotest::PlacedMarker;

namespace {

// The distortion is all zero, so the pose depends on the camera matrix and the corners alone.
aruco::CameraParameters paramsOf(const MarkerScene& scene) {
  aruco::CameraParameters params;
  params.setParams(cv::Mat(scene.camera), cv::Mat::zeros(1, 5, CV_64F), scene.size);
  return params;
}

struct SceneCase {
  std::string name;
  std::vector<PlacedMarker> markers;
};

std::vector<SceneCase> sceneCases() {
  using arucotest::facingRotation;
  // Each marker is given as id, side, rotation and translation. Ids 0 and 1023 are the two ends of
  // the dictionary. Turned mixes sides of 100 and 60, which matters for the translation check.
  return {
      {"OneFacing", {{7, 100.0f, facingRotation(0, 0.0), {0, 0, 600}}}},
      {"FourMarkers",
       {{0, 80.0f, facingRotation(0, 0.3), {-150, -100, 700}},
        {1023, 80.0f, facingRotation(1, -0.4), {150, -100, 700}},
        {512, 80.0f, facingRotation(2, 0.8), {-150, 110, 650}},
        {33, 80.0f, facingRotation(0, -0.5), {150, 110, 750}}}},
      {"TiltedFar", {{300, 120.0f, facingRotation(1, 0.7), {50, 20, 1400}}}},
      {"Turned",
       {{5, 100.0f, facingRotation(2, 2.5), {-40, 30, 500}},
        {6, 60.0f, facingRotation(0, 0.9), {120, -80, 800}}}},
  };
}

class DetectionInScene : public ::testing::TestWithParam<SceneCase> {};

// Each marker meets three yardsticks: its corners against the scene within 1.5 pixels, its stored
// pose against a fresh solvePnP, and its translation against the scene within 3 percent.
TEST_P(DetectionInScene, FindsEveryMarkerWithItsCornersAndPose) {
  MarkerScene scene;
  scene.markers = GetParam().markers;
  const cv::Mat image = scene.render(3.0);
  const aruco::CameraParameters params = paramsOf(scene);
  for (int method : {aruco::MarkerDetector::ADPT_THRES, aruco::MarkerDetector::FIXED_THRES}) {
    SCOPED_TRACE(method == 0 ? "fixed" : "adaptive");
    aruco::MarkerDetector detector;
    detector.setThresholdMethod(method);
    if (method == aruco::MarkerDetector::FIXED_THRES) {
      // With the default of 7 as the level, only pixels of 7 or less would count as dark. The
      // fixed method does not use the second parameter.
      detector.setThresholdParams(120, 0);
    }
    std::vector<aruco::Marker> found;
    // detect takes one side length for the whole image, so each marker is solved with the side of
    // the first.
    detector.detect(image, found, params, scene.markers.front().side);
    // An equal count here, together with finding each expected id below, leaves no room for extra
    // or doubled markers.
    ASSERT_EQ(found.size(), scene.markers.size());
    std::map<int, const aruco::Marker*> byId;
    for (const aruco::Marker& m : found) {
      // The pointers lead into found, which must stay unchanged while byId is in use.
      byId[m.id] = &m;
    }
    for (std::size_t i = 0; i < scene.markers.size(); ++i) {
      const PlacedMarker& truth = scene.markers[i];
      SCOPED_TRACE("id " + std::to_string(truth.id));
      ASSERT_EQ(byId.count(truth.id), 1u);
      const aruco::Marker& m = *byId[truth.id];
      ASSERT_EQ(m.size(), 4u);
      const std::vector<cv::Point2f> corners = scene.corners(i);
      for (int c = 0; c < 4; ++c) {
        EXPECT_LE(cv::norm(m[c] - corners[c]), 1.5)
            << "corner " << c << " at " << m[c] << " instead of " << corners[c];
      }
      ASSERT_EQ(m.Rvec.type(), CV_32FC1);
      ASSERT_EQ(m.Tvec.type(), CV_32FC1);
      ASSERT_EQ(m.Rvec.size(), cv::Size(1, 3));
      ASSERT_EQ(m.Tvec.size(), cv::Size(1, 3));
      // OpenCV's own solver on the layer's corners, with the same side length.
      const float side = scene.markers.front().side;
      const float h = side / 2.0f;
      const std::vector<cv::Point3f> object = {{-h, h, 0.0f}, {h, h, 0.0f}, {h, -h, 0.0f}, {-h, -h, 0.0f}};
      cv::Vec3d rvec;
      cv::Vec3d tvec;
      // A Marker is itself the vector of its corners, so the solver gets the same four points the
      // detector used. This checks the order of the object points and the conversion to float, not
      // the accuracy of the corners.
      ASSERT_TRUE(cv::solvePnP(object, std::vector<cv::Point2f>(m.begin(), m.end()), params.CameraMatrix,
                               params.Distorsion, rvec, tvec, false, cv::SOLVEPNP_ITERATIVE));
      for (int k = 0; k < 3; ++k) {
        // The tolerance grows with the vector's length; the floor of 1 keeps it from shrinking
        // towards 0 for a small rotation.
        EXPECT_NEAR(m.Rvec.at<float>(k), rvec[k], 1e-3 * std::max(1.0, cv::norm(rvec)));
        EXPECT_NEAR(m.Tvec.at<float>(k), tvec[k], 1e-3 * cv::norm(tvec));
      }
      // A marker solved with another side lands at a scaled distance: id 6 is 60 wide but solved
      // as 100, so its depth of 800 comes out near 800 * 100 / 60 = 1333. Only markers with the
      // first one's side can match the scene.
      if (truth.side == side) {
        const cv::Vec3d t(m.Tvec.at<float>(0), m.Tvec.at<float>(1), m.Tvec.at<float>(2));
        EXPECT_LE(cv::norm(t - truth.tvec) / cv::norm(truth.tvec), 0.03) << "translation " << t;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, DetectionInScene, ::testing::ValuesIn(sceneCases()),
                         [](const ::testing::TestParamInfo<SceneCase>& info) { return info.param.name; });

TEST(MarkerDetector, DefaultsAreAdaptiveSevenSeven) {
  aruco::MarkerDetector detector;
  double p1 = 0;
  double p2 = 0;
  detector.getThresholdParams(p1, p2);
  EXPECT_EQ(detector.getThresholdMethod(), aruco::MarkerDetector::ADPT_THRES);
  EXPECT_EQ(p1, 7.0);
  EXPECT_EQ(p2, 7.0);
  EXPECT_TRUE(detector.getThresholdedImage().empty());
}

TEST(MarkerDetector, MethodOutsideRangeIsBroughtIn) {
  aruco::MarkerDetector detector;
  const std::vector<std::pair<int, int>> cases = {{-3, 0}, {0, 0}, {1, 1}, {5, 1}};
  for (const auto& c : cases) {
    detector.setThresholdMethod(c.first);
    EXPECT_EQ(detector.getThresholdMethod(), c.second) << c.first;
  }
}

// One setting with the block size or level it should amount to; the expected field of the other
// method is left at 0.
struct ThresholdCase {
  std::string name;
  int method;
  double param1;
  double param2;
  int expectedBlock;    // adaptive
  double expectedLevel; // fixed
};

class ThresholdedImage : public ::testing::TestWithParam<ThresholdCase> {};

// The detector gets the raw settings and OpenCV the expected block or level, so differing pixels
// point to how the settings are clamped or rounded.
TEST_P(ThresholdedImage, EqualsOpenCvsThreshold) {
  const ThresholdCase& c = GetParam();
  MarkerScene scene;
  scene.markers = {{3, 100.0f, arucotest::facingRotation(1, 0.3), {0, 0, 600}}};
  cv::Mat image = scene.render(3.0);
  // An odd size, so that a transposed or padded result cannot pass.
  image = image(cv::Rect(0, 0, 631, 477)).clone();
  aruco::MarkerDetector detector;
  detector.setThresholdMethod(c.method);
  detector.setThresholdParams(c.param1, c.param2);
  std::vector<aruco::Marker> found;
  detector.detect(image, found, aruco::CameraParameters());
  cv::Mat expected;
  if (c.method == 1) {
    cv::adaptiveThreshold(image, expected, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV,
                          c.expectedBlock, c.param2);
  } else {
    cv::threshold(image, expected, c.expectedLevel, 255, cv::THRESH_BINARY_INV);
  }
  // For the adaptive method this call computes the image, from the copy that detect kept of its
  // input.
  const cv::Mat& actual = detector.getThresholdedImage();
  ASSERT_EQ(actual.size(), image.size());
  ASSERT_EQ(actual.type(), CV_8UC1);
  EXPECT_EQ(cv::countNonZero(actual != expected), 0);
  // Finding the marker is required only for small blocks with a positive constant; the other
  // settings are there for the binarised image alone.
  if (c.method == 1 && c.expectedBlock < 100 && c.param2 > 0) {
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, 3);
  }
}

// A block of 0 becomes 3, 8 becomes 9, 1e9 becomes 1023 and NaN the default 7. FixedNegative and
// FixedHuge are compared at -50 and 1e9 although the detector uses -1 and 255: with 8-bit pixels
// both low levels mark nothing and both high ones mark everything.
INSTANTIATE_TEST_SUITE_P(Settings, ThresholdedImage,
                         ::testing::Values(ThresholdCase{"AdaptiveDefault", 1, 7, 7, 7, 0},
                                           ThresholdCase{"AdaptiveBlockZero", 1, 0, 7, 3, 0},
                                           ThresholdCase{"AdaptiveEvenBlock", 1, 8, 5, 9, 0},
                                           ThresholdCase{"AdaptiveBlock255", 1, 255, 7, 255, 0},
                                           ThresholdCase{"AdaptiveHugeBlock", 1, 1e9, 7, 1023, 0},
                                           ThresholdCase{"AdaptiveNaNBlock", 1, std::nan(""), 7, 7, 0},
                                           ThresholdCase{"AdaptiveNegativeConstant", 1, 21, -4, 21, 0},
                                           ThresholdCase{"Fixed120", 0, 120, 0, 0, 120},
                                           ThresholdCase{"FixedZero", 0, 0, 0, 0, 0},
                                           ThresholdCase{"FixedNegative", 0, -50, 0, 0, -50},
                                           ThresholdCase{"FixedHuge", 0, 1e9, 0, 0, 1e9}),
                         [](const ::testing::TestParamInfo<ThresholdCase>& info) { return info.param.name; });

TEST(MarkerDetector, WithoutParametersOrSideLengthThePoseStaysZero) {
  MarkerScene scene;
  scene.markers = {{9, 100.0f, arucotest::facingRotation(0, 0.2), {0, 0, 600}}};
  const cv::Mat image = scene.render(3.0);
  aruco::CameraParameters valid;
  valid.setParams(cv::Mat(scene.camera), cv::Mat::zeros(1, 5, CV_32F), scene.size);
  // First an invalid set with a good side, then a valid set with sides of 0, -1 and NaN. Each must
  // prevent the pose on its own, while the marker is still found.
  const std::vector<std::pair<aruco::CameraParameters, float>> cases = {
      {aruco::CameraParameters(), 100.0f}, {valid, 0.0f}, {valid, -1.0f}, {valid, std::nanf("")}};
  for (const auto& c : cases) {
    aruco::MarkerDetector detector;
    std::vector<aruco::Marker> found;
    detector.detect(image, found, c.first, c.second);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(cv::countNonZero(found[0].Rvec), 0);
    EXPECT_EQ(cv::countNonZero(found[0].Tvec), 0);
    EXPECT_EQ(found[0].Rvec.type(), CV_32FC1);
  }
}

TEST(MarkerDetector, YPerpendicularTurnsTheFrameAboutX) {
  MarkerScene scene;
  scene.markers = {{9, 100.0f, arucotest::facingRotation(0, 0.2), {0, 0, 600}}};
  const cv::Mat image = scene.render(3.0);
  aruco::CameraParameters params;
  params.setParams(cv::Mat(scene.camera), cv::Mat::zeros(1, 5, CV_32F), scene.size);
  aruco::MarkerDetector detector;
  std::vector<aruco::Marker> plain;
  std::vector<aruco::Marker> turned;
  detector.detect(image, plain, params, 100.0f, false);
  detector.detect(image, turned, params, 100.0f, true);
  ASSERT_EQ(plain.size(), 1u);
  ASSERT_EQ(turned.size(), 1u);
  cv::Matx33f a;
  cv::Matx33f b;
  cv::Rodrigues(plain[0].Rvec, a);
  cv::Rodrigues(turned[0].Rvec, b);
  // The turned frame's y axis is the plain frame's z axis.
  for (int r = 0; r < 3; ++r) {
    EXPECT_NEAR(b(r, 1), a(r, 2), 1e-4);
  }
  // The turn is about the marker's own origin, so the translation must not move.
  EXPECT_LT(cv::norm(plain[0].Tvec - turned[0].Tvec), 1e-3);
}

TEST(MarkerDetector, ImagesItCannotSearchFindNothing) {
  // The empty, 3-channel and 16-bit images are turned away by the detector's check of its input;
  // the 1 x 1 and 2 x 3 ones have the right type and go on to OpenCV's search.
  const std::vector<cv::Mat> images = {
      cv::Mat(), cv::Mat(1, 1, CV_8UC1, cv::Scalar(0)), cv::Mat(100, 100, CV_8UC3, cv::Scalar(0, 0, 0)),
      cv::Mat(100, 100, CV_16UC1, cv::Scalar(0)), cv::Mat(2, 3, CV_8UC1, cv::Scalar(9))};
  for (const cv::Mat& image : images) {
    aruco::MarkerDetector detector;
    // Starting with three markers shows that results of an earlier search are cleared even when
    // the image is refused.
    std::vector<aruco::Marker> found(3);
    EXPECT_NO_THROW(detector.detect(image, found, aruco::CameraParameters(), 10.0f));
    EXPECT_TRUE(found.empty());
  }
}

TEST(MarkerDetector, ARegionOfALargerImageIsSearchedInPlace) {
  MarkerScene scene;
  scene.markers = {{44, 100.0f, arucotest::facingRotation(0, 0.0), {0, 0, 600}}};
  const cv::Mat image = scene.render(3.0);
  // The region shares the scene's memory, so its rows are not adjacent and have to be reached
  // through the row step.
  const cv::Mat region = image(cv::Rect(100, 60, 440, 360));
  aruco::MarkerDetector detector;
  std::vector<aruco::Marker> found;
  detector.detect(region, found, aruco::CameraParameters());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].id, 44);
  // Corners count from the region's own origin: column 320 of the whole image is 220 here, as the
  // region starts at column 100.
  EXPECT_NEAR(found[0].getCenter().x, 320 - 100, 1.5);
  EXPECT_EQ(detector.getThresholdedImage().size(), region.size());
}

} // namespace
