/*
 * Tests the MarkerDetection block on rendered scenes with known markers. A test feeds an image and
 * settings through BlockHarness, steps the block and reads three things: the marker list attached
 * to "output", the matching "ids", and the "imagevisualization" state, which the hidden-GUI tests
 * expect to stay absent. Poses are checked against OpenCV's solver run on the detected corners,
 * which isolates the pose step from corner noise, and in one test against the scene's true
 * distances with a wider tolerance.
 */
#include "MarkerDetection.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include "BlockHarness.h"
#include "MarkerBlocks.h"
#include "MarkerScene.h"
#include "tyk/aruco/CameraParameters.h"
#include "tyk/aruco/Marker.h"
#include "tyk/core/Vector.h"

namespace {

using blocktest::BlockHarness;
using kavrik::units::imageprocessing::marker::MarkerDetection;
using markertest::imageOf;
using markertest::matOf;
using tyk::core::image::Image;
using tyk::core::variant::Variant;
typedef std::vector<aruco::Marker> Markers;

// One marker per quarter of the image, at 80 units a side, so that cropping can single one out.
// The focal length of 500 and the centre from integer division equal the stand-by camera, so
// images without parameters still give the scene's poses.
arucotest::MarkerScene fourMarkers(cv::Size size = cv::Size(640, 480)) {
  arucotest::MarkerScene scene;
  scene.size = size;
  scene.camera = cv::Matx33d(500, 0, size.width / 2, 0, 500, size.height / 2, 0, 0, 1);
  scene.markers = {{4, 80.0f, arucotest::facingRotation(0, 0.3), {-150, -100, 600}},
                   {1000, 80.0f, arucotest::facingRotation(1, -0.4), {150, -100, 600}},
                   {17, 80.0f, arucotest::facingRotation(2, 0.8), {-150, 110, 600}},
                   {512, 80.0f, arucotest::facingRotation(0, -0.5), {150, 110, 650}}};
  return scene;
}

Image bgrImage(const cv::Mat& grey) {
  cv::Mat bgr;
  cv::cvtColor(grey, bgr, cv::COLOR_GRAY2BGR);
  return imageOf(bgr, tyk::core::image::BGR);
}

// The common starting point: adaptive thresholding, a side length that fits fourMarkers, and a
// hidden GUI. A later set() on the returned block overrides single values.
BlockHarness detection() {
  BlockHarness block = BlockHarness::of<MarkerDetection>();
  block.host().guiVisible = false;
  block.set({{"markersidelength", Variant(80.0f)},
             {"threshold_method", Variant(1)},
             {"threshold_param1", Variant(7.0)},
             {"threshold_param2", Variant(7.0)},
             {"showthresholdimage", Variant(false)},
             {"visualizepositions", Variant(true)}});
  return block;
}

Markers markersOf(const Variant& output) {
  return output.toImage().customDataConst().value("aruco_markers").get<Markers>();
}

/// OpenCV's solver on the marker's own corners, with the camera given.
cv::Vec3d solvedTranslation(const aruco::Marker& m, const cv::Matx33d& camera, float side) {
  const float h = side / 2.0f;
  // The corner order has to follow the marker's own: clockwise from the top left, with y up. A
  // side of 80 gives corners at plus and minus 40.
  const std::vector<cv::Point3f> object = {{-h, h, 0.0f}, {h, h, 0.0f}, {h, -h, 0.0f}, {-h, -h, 0.0f}};
  cv::Vec3d rvec;
  cv::Vec3d tvec;
  // Zero distortion, matching scenes that are rendered without lens effects.
  cv::solvePnP(object, std::vector<cv::Point2f>(m.begin(), m.end()), camera, cv::Mat::zeros(1, 5, CV_64F),
               rvec, tvec);
  return tvec;
}

TEST(MarkerDetection, AttachesTheMarkersAndWritesTheirIdsInListOrder) {
  const arucotest::MarkerScene scene = fourMarkers();
  BlockHarness block = detection();
  block.set("image", Variant(bgrImage(scene.render())));
  block.step();
  EXPECT_EQ(block.written(), (std::vector<std::string>{"output", "ids"}));
  const Markers markers = markersOf(block.output("output"));
  const tyk::core::Vector<float> ids = block.output<tyk::core::Vector<float>>("ids");
  // Both sizes are asserted first because the loop indexes the two lists together.
  ASSERT_EQ(markers.size(), 4u);
  ASSERT_EQ(ids.size(), 4);
  std::vector<int> sorted;
  for (std::size_t i = 0; i < markers.size(); ++i) {
    EXPECT_EQ(ids[static_cast<int>(i)], static_cast<float>(markers[i].id));
    sorted.push_back(markers[i].id);
  }
  // The order of detection is not part of the contract, just that both lists share it, so the ids
  // are compared sorted.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{4, 17, 512, 1000}));
  // Without camera parameters in the image the stand-by camera (fx = fy = 500) is used.
  for (const aruco::Marker& m : markers) {
    const cv::Vec3d expected = solvedTranslation(m, scene.camera, 80.0f);
    for (int k = 0; k < 3; ++k) {
      // Allows 0.1 % of the distance, about 0.6 for the marker at (-150, -100, 600).
      EXPECT_NEAR(m.Tvec.at<float>(k), expected[k], 1e-3 * cv::norm(expected));
    }
  }
  // With the GUI hidden no picture may be written, so no state variable appears at all.
  EXPECT_TRUE(block.host().states.empty());
}

TEST(MarkerDetection, StandByCameraOfAnOddSizeUsesTheIntegerHalves) {
  const arucotest::MarkerScene scene = fourMarkers(cv::Size(641, 481));
  // Pins the test's own premise: 641 / 2 is 320 in integers, not 320.5. Otherwise the comparison
  // below would use another centre than the one meant.
  ASSERT_EQ(scene.camera(0, 2), 320.0);
  ASSERT_EQ(scene.camera(1, 2), 240.0);
  BlockHarness block = detection();
  block.set("image", Variant(bgrImage(scene.render())));
  block.step();
  const Markers markers = markersOf(block.output("output"));
  ASSERT_EQ(markers.size(), 4u);
  for (const aruco::Marker& m : markers) {
    const cv::Vec3d expected = solvedTranslation(m, scene.camera, 80.0f);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(m.Tvec.at<float>(k), expected[k], 1e-3 * cv::norm(expected));
    }
  }
}

TEST(MarkerDetection, UsesTheCameraParametersTheImageCarries) {
  arucotest::MarkerScene scene = fourMarkers();
  // Unequal focal lengths and an off-centre principal point, so that ignored or swapped parameters
  // show up. With a focal length of 500 a marker 600 away would come out near 375.
  scene.camera = cv::Matx33d(800, 0, 330, 0, 790, 235, 0, 0, 1);
  Image image = bgrImage(scene.render());
  aruco::CameraParameters params;
  params.setParams(cv::Mat(scene.camera), cv::Mat::zeros(1, 5, CV_32F), scene.size);
  image.customData()["aruco::CameraParameters"] = Variant(params);
  BlockHarness block = detection();
  block.set("image", Variant(image));
  block.step();
  const Markers markers = markersOf(block.output("output"));
  ASSERT_EQ(markers.size(), 4u);
  for (std::size_t i = 0; i < markers.size(); ++i) {
    const cv::Vec3d expected = solvedTranslation(markers[i], scene.camera, 80.0f);
    // Against the solver on the same corners the agreement must be tight, 0.1 %.
    EXPECT_NEAR(markers[i].Tvec.at<float>(2), expected[2], 1e-3 * expected[2]);
  }
  for (const arucotest::PlacedMarker& truth : scene.markers) {
    bool seen = false;
    for (const aruco::Marker& m : markers) {
      if (m.id == truth.id) {
        seen = true;
        // Against the true scene the corner detection adds its own error, so 3 % is allowed: 18 at
        // a distance of 600.
        EXPECT_NEAR(m.Tvec.at<float>(2), truth.tvec[2], 0.03 * truth.tvec[2]);
      }
    }
    // Without this check a marker with a wrong id would skip the distance test unnoticed.
    EXPECT_TRUE(seen) << truth.id;
  }
}

TEST(MarkerDetection, ThresholdSettingsAloneWriteNothingAndApplyToTheNextImage) {
  const arucotest::MarkerScene scene = fourMarkers();
  BlockHarness block = detection();
  block.set("image", Variant(bgrImage(scene.render())));
  block.step();
  // Shows that the scene is detectable with the first settings, so the later empty result comes
  // from the new threshold.
  ASSERT_EQ(block.output<tyk::core::Vector<float>>("ids").size(), 4);
  // A fixed level below every pixel leaves nothing dark: no marker can be found with it.
  block.set({{"threshold_method", Variant(0)}, {"threshold_param1", Variant(-1.0)}});
  block.step();
  EXPECT_TRUE(block.written().empty());
  block.set({{"showthresholdimage", Variant(true)}, {"visualizepositions", Variant(false)}});
  block.step();
  EXPECT_TRUE(block.written().empty());
  // A newly built image value triggers the detection, which now runs with the threshold set two
  // steps earlier.
  block.set("image", Variant(bgrImage(scene.render(3.0, 2))));
  block.step();
  EXPECT_EQ(block.written(), (std::vector<std::string>{"output", "ids"}));
  EXPECT_EQ(block.output<tyk::core::Vector<float>>("ids").size(), 0);
  EXPECT_TRUE(markersOf(block.output("output")).empty());
  // Finding nothing must still send an image on, merely with an empty list.
  bool ok = false;
  block.output("output").get<Image>(&ok);
  EXPECT_TRUE(ok);
}

TEST(MarkerDetection, ANewSideLengthDetectsTheSameImageAgain) {
  const arucotest::MarkerScene scene = fourMarkers();
  BlockHarness block = detection();
  block.set("image", Variant(bgrImage(scene.render())));
  block.step();
  const Markers first = markersOf(block.output("output"));
  const Variant firstOutput = block.output("output");
  // Twice the side with the same image corners means twice the distance, so a depth of 600 becomes
  // 1200.
  block.set("markersidelength", Variant(160.0f));
  block.step();
  EXPECT_EQ(block.written(), (std::vector<std::string>{"output", "ids"}));
  // The new poses need a new value id, or blocks that compare ids would keep the old ones.
  EXPECT_NE(block.output("output").id(), firstOutput.id());
  const Markers second = markersOf(block.output("output"));
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Comparing by index relies on the same image and threshold giving the markers in the same
    // order.
    EXPECT_NEAR(second[i].Tvec.at<float>(2), 2.0f * first[i].Tvec.at<float>(2),
                1e-3f * first[i].Tvec.at<float>(2));
  }
  // Unchanged inputs: nothing.
  block.step();
  EXPECT_TRUE(block.written().empty());
}

TEST(MarkerDetection, SideLengthOfZeroLeavesThePoseAtZero) {
  const arucotest::MarkerScene scene = fourMarkers();
  // NaN is listed separately because it fails every comparison, so a plain test for "not above
  // zero" would let it through.
  for (float side : {0.0f, -5.0f, std::nanf("")}) {
    BlockHarness block = detection();
    block.set({{"image", Variant(bgrImage(scene.render()))}, {"markersidelength", Variant(side)}});
    block.step();
    const Markers markers = markersOf(block.output("output"));
    ASSERT_EQ(markers.size(), 4u);
    for (const aruco::Marker& m : markers) {
      // The markers are still found, but both vectors stay zero; a NaN would count as non-zero and
      // fail here.
      EXPECT_EQ(cv::countNonZero(m.Tvec), 0);
      EXPECT_EQ(cv::countNonZero(m.Rvec), 0);
    }
  }
}

// An input without a searchable image. The name becomes part of the test's name, so it may hold no
// spaces.
struct NothingCase {
  std::string name;
  Variant image;
};

class NothingToSearch : public ::testing::TestWithParam<NothingCase> {};

TEST_P(NothingToSearch, GivesANullOutputAndNoIds) {
  BlockHarness block = detection();
  // The GUI is visible here, so the missing picture checked at the end is due to the input and not
  // to a hidden dialog.
  block.host().guiVisible = true;
  block.set("image", GetParam().image);
  block.step();
  EXPECT_EQ(block.written(), (std::vector<std::string>{"output", "ids"}));
  bool ok = false;
  // A value of another type might also read as a null image; ok shows that an image value was
  // really written.
  EXPECT_TRUE(block.output("output").get<Image>(&ok).isNull());
  EXPECT_TRUE(ok);
  EXPECT_EQ(block.output<tyk::core::Vector<float>>("ids", &ok).size(), 0);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(block.host().states.empty());
}

INSTANTIATE_TEST_SUITE_P(Inputs, NothingToSearch,
                         ::testing::Values(NothingCase{"Unset", Variant()},
                                           NothingCase{"NullImage", Variant(Image())},
                                           NothingCase{"Float", Variant(3.5f)},
                                           NothingCase{"Text", Variant(std::string("image"))}),
                         [](const ::testing::TestParamInfo<NothingCase>& info) { return info.param.name; });

// Pairs the method number that is set with the one the block should act on.
struct MethodCase {
  std::string name;
  int method;
  int effective;
};

class ThresholdMethodClamp : public ::testing::TestWithParam<MethodCase> {};

// The thresholded picture serves as evidence: it is compared with the same operation done directly
// by OpenCV on the grey scene.
TEST_P(ThresholdMethodClamp, OutOfRangeMethodsActAsTheNearestOne) {
  const arucotest::MarkerScene scene = fourMarkers();
  const cv::Mat grey = scene.render();
  BlockHarness block = detection();
  block.host().guiVisible = true;
  // The first parameter has to suit both methods: 100 is a grey level for the fixed one and a
  // window size for the adaptive one. Markers are not outlined, so the picture holds the threshold
  // result alone.
  block.set({{"image", Variant(bgrImage(grey))},
             {"threshold_method", Variant(GetParam().method)},
             {"threshold_param1", Variant(100.0)},
             {"threshold_param2", Variant(5.0)},
             {"showthresholdimage", Variant(true)},
             {"visualizepositions", Variant(false)}});
  block.step();
  cv::Mat expected;
  if (GetParam().effective == 1) {
    // The window has to be odd for OpenCV, so a parameter of 100 is expected to act as 101.
    cv::adaptiveThreshold(grey, expected, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV, 101, 5.0);
  } else {
    cv::threshold(grey, expected, 100.0, 255, cv::THRESH_BINARY_INV);
  }
  // The block shows its threshold image in BGR, so the expected one needs three channels too.
  cv::cvtColor(expected, expected, cv::COLOR_GRAY2BGR);
  const Image shown = block.state<Image>("imagevisualization");
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.info().format, tyk::core::image::BGR);
  // The largest difference over all pixels and channels must be zero, which means an exact match.
  EXPECT_EQ(cv::norm(matOf(shown), expected, cv::NORM_INF), 0.0);
}

// Both valid numbers, one above the range (5 acts as 1) and one below it (-3 acts as 0).
INSTANTIATE_TEST_SUITE_P(Methods, ThresholdMethodClamp,
                         ::testing::Values(MethodCase{"Fixed", 0, 0}, MethodCase{"Adaptive", 1, 1},
                                           MethodCase{"Five", 5, 1}, MethodCase{"MinusThree", -3, 0}),
                         [](const ::testing::TestParamInfo<MethodCase>& info) { return info.param.name; });

TEST(MarkerDetection, VisualisationOutlinesTheMarkersInRedOnACopy) {
  const arucotest::MarkerScene scene = fourMarkers();
  const Image input = bgrImage(scene.render());
  // matOf shares the image's pixels, so without the clone the later check would compare the input
  // with itself.
  const cv::Mat before = matOf(input).clone();
  BlockHarness block = detection();
  block.host().guiVisible = true;
  block.set("image", Variant(input));
  block.step();
  EXPECT_EQ(block.written(), (std::vector<std::string>{"output", "ids"}));
  const Image shown = block.state<Image>("imagevisualization");
  ASSERT_FALSE(shown.isNull());
  const cv::Mat pixels = matOf(shown);
  cv::Mat red;
  // The scene is grey, with three equal channels, so no pixel of it can have blue below 60 and red
  // above 200; what is counted here was drawn.
  cv::inRange(pixels, cv::Scalar(0, 0, 200), cv::Scalar(60, 60, 255), red);
  EXPECT_GT(cv::countNonZero(red), 400);
  // Neither the input nor the image sent on carries the drawing.
  EXPECT_EQ(cv::norm(matOf(input), before, cv::NORM_INF), 0.0);
  EXPECT_EQ(cv::norm(matOf(block.output("output").toImage()), before, cv::NORM_INF), 0.0);

  BlockHarness plain = detection();
  plain.host().guiVisible = true;
  plain.set({{"image", Variant(input)}, {"visualizepositions", Variant(false)}});
  plain.step();
  // With outlines switched off the picture is still written, and equals the input pixel for pixel.
  EXPECT_EQ(cv::norm(matOf(plain.state<Image>("imagevisualization")), before, cv::NORM_INF), 0.0);
}

TEST(MarkerDetection, ImagesOfEveryLayoutAndRegionAreSearchedSafely) {
  const cv::Mat grey = fourMarkers().render();
  cv::Mat bgra;
  cv::cvtColor(grey, bgra, cv::COLOR_GRAY2BGRA);
  // Different channel counts, an image too small to hold a marker, and one without a pixel format.
  std::vector<std::pair<std::string, Image>> images = {
      {"grey", imageOf(grey, tyk::core::image::Gray)},
      {"bgra", imageOf(bgra, tyk::core::image::BGRA)},
      {"one pixel", imageOf(cv::Mat(1, 1, CV_8UC3, cv::Scalar(1, 2, 3)), tyk::core::image::BGR)},
      {"no format", Image(tyk::core::image::ImageInfo(20, 20, tyk::core::image::None))},
  };
  // The region runs from (300, 200) to the lower right corner, since 300 + 340 = 640 and 200 + 280
  // = 480. Of the four markers it holds just the lower right one.
  const tyk::core::Roi roi(tyk::core::Point(300, 200), tyk::core::Size(340, 280));
  Image region = bgrImage(grey);
  tyk::core::image::setRoi(region, roi);
  images.push_back({"region", region});
  Image greyRegion = imageOf(grey, tyk::core::image::Gray);
  tyk::core::image::setRoi(greyRegion, roi);
  images.push_back({"grey region", greyRegion});
  for (const auto& entry : images) {
    SCOPED_TRACE(entry.first);
    // A visible GUI adds the drawing path, which has to cope with these layouts as well as the
    // search does.
    for (bool visible : {false, true}) {
      BlockHarness block = detection();
      block.host().guiVisible = visible;
      block.set({{"image", Variant(entry.second)}, {"showthresholdimage", Variant(visible)}});
      ASSERT_NO_THROW(block.step());
      EXPECT_EQ(block.written(), (std::vector<std::string>{"output", "ids"}));
    }
  }
  // One block takes grey, BGRA and region images in turn, so nothing kept from one layout may
  // disturb the next.
  BlockHarness block = detection();
  block.set("image", Variant(imageOf(grey, tyk::core::image::Gray)));
  block.step();
  EXPECT_EQ(block.output<tyk::core::Vector<float>>("ids").size(), 4);
  block.set("image", Variant(imageOf(bgra, tyk::core::image::BGRA)));
  block.step();
  EXPECT_EQ(block.output<tyk::core::Vector<float>>("ids").size(), 4);
  block.set("image", Variant(region));
  block.step();
  // Only the region is searched, its corner at (0, 0).
  const Markers inRegion = markersOf(block.output("output"));
  // Marker 512 projects to about (435, 325), inside the region. Marker 1000, at about (445, 157),
  // ends above row 200, and the other two lie left of column 300.
  ASSERT_EQ(inRegion.size(), 1u);
  EXPECT_EQ(inRegion[0].id, 512);
  // The limit is 190. Counted from the region's corner the centre is near 435 - 300 = 135; in
  // full-image coordinates 435 would fail.
  EXPECT_LT(inRegion[0].getCenter().x, 340.0f - 300.0f / 2);
}

TEST(MarkerDetection, SettingsThatAreNotNumbersOrHugeAreClamped) {
  const arucotest::MarkerScene scene = fourMarkers();
  // Covers NaN, values far beyond an int-sized window, zero and the even 8. OpenCV's adaptive
  // threshold throws on an even window or one below 3, so such numbers must be adjusted before
  // they reach it.
  for (double value : {std::nan(""), 1e9, -1e9, 0.0, 8.0, 255.0}) {
    BlockHarness block = detection();
    block.host().guiVisible = true;
    // The same number goes into both parameters, and the threshold image is shown, so the drawing
    // path meets the extreme settings too.
    block.set({{"image", Variant(bgrImage(scene.render()))},
               {"threshold_param1", Variant(value)},
               {"threshold_param2", Variant(value)},
               {"showthresholdimage", Variant(true)}});
    ASSERT_NO_THROW(block.step()) << value;
    EXPECT_EQ(block.written(), (std::vector<std::string>{"output", "ids"}));
  }
}

} // namespace
