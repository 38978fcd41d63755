/*
 * Checks how the MarkerPosition block turns a marker list attached to an image into a found flag,
 * a position and three angles. The helpers build markers with chosen vectors, attach them to a
 * plain grey image under "aruco_markers" and put image and id into a block harness. A step then
 * runs the block, and the tests read its outputs and the "imagevisualization" state from the fake
 * host. No detection takes part, so the expected numbers follow directly from the vectors put in.
 * Further cases cover ids that are not found, which inputs cause a step, and when and on what the
 * outline is drawn.
 */
#include "MarkerPosition.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "BlockHarness.h"
#include "MarkerBlocks.h"
#include "MarkerScene.h"
#include "tyk/aruco/Marker.h"

namespace {

using blocktest::BlockHarness;
using kavrik::units::imageprocessing::marker::MarkerPosition;
using markertest::imageOf;
using markertest::matOf;
using tyk::core::image::Image;
using tyk::core::variant::Variant;
typedef std::vector<aruco::Marker> Markers;

const std::vector<std::string> allOutputs = {"found", "posx", "posy", "posz", "rotx", "roty", "rotz"};

// The corners form a 60 pixel square from (100, 100) to (160, 160), moved right by offset. The
// pixel checks on the drawn outline depend on these numbers. They are independent of rvec and
// tvec, which alone decide the reported values.
aruco::Marker marker(int id, const cv::Vec3d& rvec, const cv::Vec3f& tvec, float offset = 0.0f) {
  aruco::Marker m({{100 + offset, 100}, {160 + offset, 100}, {160 + offset, 160}, {100 + offset, 160}}, id);
  // The cv::Mat is only a header over a temporary vector, so copyTo() is needed to give the marker
  // its own 3x1 float data.
  cv::Mat(cv::Vec3f(static_cast<float>(rvec[0]), static_cast<float>(rvec[1]), static_cast<float>(rvec[2])))
      .copyTo(m.Rvec);
  cv::Mat(tvec).copyTo(m.Tvec);
  return m;
}

Image imageWith(const Markers& markers, tyk::core::image::Format format = tyk::core::image::BGR) {
  // The channel count has to fit the format. Formats other than Gray and BGRA are taken as three
  // channels.
  const int channels = format == tyk::core::image::Gray ? 1 : (format == tyk::core::image::BGRA ? 4 : 3);
  Image image = imageOf(cv::Mat(240, 320, CV_8UC(channels), cv::Scalar::all(200)), format);
  image.customData().insert("aruco_markers", Variant(markers));
  return image;
}

// "visualizeposition" is on here, so whether a picture is drawn depends on visible alone.
BlockHarness position(const Image& image, int id, bool visible = false) {
  BlockHarness block = BlockHarness::of<MarkerPosition>();
  block.host().guiVisible = visible;
  block.set({{"image", Variant(image)}, {"id", Variant(id)}, {"visualizeposition", Variant(true)}});
  return block;
}

std::vector<float> values(const BlockHarness& block) {
  std::vector<float> out;
  // Starts at 1 to skip "found", which is a bool. The six floats keep the order posx to rotz.
  for (std::size_t i = 1; i < allOutputs.size(); ++i) {
    out.push_back(block.output<float>(allOutputs[i]));
  }
  return out;
}

TEST(MarkerPosition, ReportsThePositionInTenthsWithYUpAndZTowardsTheViewer) {
  BlockHarness block = position(imageWith({marker(3, {0, 0, 0}, {10, 20, 300})}), 3);
  block.step();
  EXPECT_EQ(block.written(), allOutputs);
  EXPECT_TRUE(block.output<bool>("found"));
  // The vector (10, 20, 300) is divided by ten, and y and z change sign: 1, -2, -30. The zeros are
  // compared with ==, so a -0.0 would pass as well.
  EXPECT_EQ(values(block), (std::vector<float>{1.0f, -2.0f, -30.0f, 0.0f, 0.0f, 0.0f}));
}

// axis indexes rotx, roty and rotz as 0, 1 and 2, and name becomes the suffix of the test name.
struct TurnCase {
  std::string name;
  int axis;
  double degrees;
};

class Orientation : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Orientation, ATurnAboutOneAxisReadsOnItsOutput) {
  const TurnCase& c = GetParam();
  const double radians = c.degrees * M_PI / 180.0;
  BlockHarness block =
      position(imageWith({marker(8, arucotest::facingRotation(c.axis, radians), {0, 0, 500})}), 8);
  block.step();
  const char* names[3] = {"rotx", "roty", "rotz"};
  // All three angles are checked, so a turn that leaks into another axis fails too. The range
  // check keeps a turn of -150 from being reported as 210.
  for (int axis = 0; axis < 3; ++axis) {
    const float value = block.output<float>(names[axis]);
    EXPECT_GE(value, -180.0f);
    EXPECT_LE(value, 180.0f);
    EXPECT_NEAR(value, axis == c.axis ? c.degrees : 0.0, 0.05) << names[axis];
  }
}

INSTANTIATE_TEST_SUITE_P(Turns, Orientation,
                         ::testing::Values(TurnCase{"Facing", 0, 0.0}, TurnCase{"Right30", 0, 30.0},
                                           TurnCase{"RightMinus45", 0, -45.0}, TurnCase{"Up20", 1, 20.0},
                                           TurnCase{"UpMinus60", 1, -60.0}, TurnCase{"Viewer90", 2, 90.0},
                                           TurnCase{"ViewerMinus150", 2, -150.0}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

TEST(MarkerPosition, TheFirstOfTwoEqualIdsCounts) {
  // Id 2 stands first to show that the id decides and not the place in the list. Of the two
  // markers with id 5 the earlier gives posz -30, while the later would give -70.
  const Markers markers = {marker(2, {0, 0, 0}, {1, 1, 1}), marker(5, {0, 0, 0}, {10, 20, 300}),
                           marker(5, {0, 0, 0}, {50, 60, 700}, 100.0f)};
  BlockHarness block = position(imageWith(markers), 5, true);
  block.step();
  EXPECT_EQ(block.output<float>("posz"), -30.0f);
  // Only the first one is outlined: the second's square stays grey.
  const cv::Mat shown = matOf(block.state<Image>("imagevisualization"));
  ASSERT_FALSE(shown.empty());
  // at() takes row before column. Row 100, column 130 lies on the top edge of the first square,
  // and column 230 is the same spot on the square moved by 100. Index 2 is red in BGR.
  EXPECT_EQ(shown.at<cv::Vec3b>(100, 130)[2], 255);
  EXPECT_EQ(shown.at<cv::Vec3b>(100, 230), cv::Vec3b(200, 200, 200));
}

// visualized tells whether a picture is expected although no marker is reported: a usable image
// with a valid id is still shown.
struct NotFoundCase {
  std::string name;
  Variant image;
  int id;
  bool visualized;
};

class NotFound : public ::testing::TestWithParam<NotFoundCase> {};

TEST_P(NotFound, WritesFalseAndZeros) {
  const NotFoundCase& c = GetParam();
  BlockHarness block = BlockHarness::of<MarkerPosition>();
  block.set({{"image", c.image}, {"id", Variant(c.id)}, {"visualizeposition", Variant(true)}});
  block.step();
  EXPECT_EQ(block.written(), allOutputs);
  // ok separates a false that was really written from a value that is absent or of another type.
  bool ok = false;
  EXPECT_FALSE(block.output<bool>("found", &ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(values(block), std::vector<float>(6, 0.0f));
  EXPECT_EQ(block.host().states.count("imagevisualization"), c.visualized ? 1u : 0u);
}

// The list of the first case holds id 0, so asking for -1 must not fall back to it. The 8x8 image
// has uninitialised pixels, which is enough because only the missing list matters.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotFound,
    ::testing::Values(
        NotFoundCase{"NegativeId", Variant(imageWith({marker(0, {0, 0, 0}, {1, 2, 3})})), -1, false},
        NotFoundCase{"NullImage", Variant(Image()), 0, false},
        NotFoundCase{"NotAnImage", Variant(2.5f), 0, false},
        NotFoundCase{"NoMarkerList", Variant(imageOf(cv::Mat(8, 8, CV_8UC3), tyk::core::image::BGR)), 0,
                     true},
        NotFoundCase{"OtherId", Variant(imageWith({marker(4, {0, 0, 0}, {1, 2, 3})})), 7, true}),
    [](const ::testing::TestParamInfo<NotFoundCase>& info) { return info.param.name; });

TEST(MarkerPosition, OnlyTheImageOrTheIdCauseAStep) {
  BlockHarness block = position(imageWith({marker(3, {0, 0, 0}, {10, 20, 300})}), 3, true);
  block.step();
  // A change of the drawing switch alone must neither write outputs nor redraw, even with the
  // dialog open.
  block.set("visualizeposition", Variant(false));
  block.step();
  EXPECT_TRUE(block.written().empty());
  EXPECT_TRUE(block.host().callsOf("writeStateVariable").empty());
  // The id is set to the value it already had: the write itself triggers the step, not a
  // difference.
  block.set("id", Variant(3));
  block.step();
  EXPECT_EQ(block.written(), allOutputs);
}

TEST(MarkerPosition, NoVisualisationWhileTheDialogIsClosed) {
  BlockHarness block = position(imageWith({marker(3, {0, 0, 0}, {10, 20, 300})}), 3, false);
  block.step();
  EXPECT_TRUE(block.host().states.empty());
}

TEST(MarkerPosition, DrawsOnABgrCopyOfAnyLayoutAndAlwaysWritesTheOutputs) {
  const Markers markers = {marker(1, {0, 0, 0}, {10, 20, 300})};
  for (tyk::core::image::Format format :
       {tyk::core::image::BGR, tyk::core::image::Gray, tyk::core::image::BGRA, tyk::core::image::RGB}) {
    SCOPED_TRACE(static_cast<int>(format));
    const Image input = imageWith(markers, format);
    // Another holder of the same pixels (a fan-out to a second block).
    const Image otherHolder = input;
    // clone() takes a deep copy. A plain cv::Mat could share the pixels and would then change
    // along with them, hiding a drawing on the input.
    const cv::Mat before = matOf(input).clone();
    BlockHarness block = position(input, 1, true);
    block.step();
    EXPECT_EQ(block.written(), allOutputs);
    EXPECT_EQ(block.output<float>("posx"), 1.0f);
    const Image shown = block.state<Image>("imagevisualization");
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.info().format, tyk::core::image::BGR);
    // Pure red in BGR order for every input layout. Drawing on RGB pixels without a conversion
    // would mix up the first and last channel.
    EXPECT_EQ(matOf(shown).at<cv::Vec3b>(100, 130), cv::Vec3b(0, 0, 255));
    // NORM_INF is the largest difference of any channel, so 0 means that the pixels are identical.
    EXPECT_EQ(cv::norm(matOf(otherHolder), before, cv::NORM_INF), 0.0);
    EXPECT_EQ(cv::norm(matOf(input), before, cv::NORM_INF), 0.0);
  }
  // A layout the BGR conversion does not take: an empty picture, the outputs still written.
  Image strange = imageOf(cv::Mat(16, 16, CV_8UC3, cv::Scalar::all(9)), tyk::core::image::ThreeChannel);
  strange.customData().insert("aruco_markers", Variant(markers));
  BlockHarness block = position(strange, 1, true);
  block.step();
  EXPECT_EQ(block.written(), allOutputs);
  EXPECT_TRUE(block.output<bool>("found"));
}

TEST(MarkerPosition, MarkersWithUnusualVectorsStillReport) {
  // Two kinds of odd vectors: one marker has the right shape but NaN components, the other an
  // empty rotation and a translation of wrong size and type. clear() also removes its corners, so
  // there is no outline to draw.
  aruco::Marker nan = marker(1, {0, 0, 0}, {0, 0, 0});
  nan.Rvec = (cv::Mat_<float>(3, 1) << std::nanf(""), 1.0f, 0.0f);
  nan.Tvec = (cv::Mat_<float>(3, 1) << std::nanf(""), 1.0f, 0.0f);
  aruco::Marker empty = marker(2, {0, 0, 0}, {0, 0, 0});
  empty.Rvec = cv::Mat();
  empty.Tvec = cv::Mat(1, 7, CV_8U);
  empty.clear();
  for (const aruco::Marker& m : {nan, empty}) {
    BlockHarness block = position(imageWith({m}), m.id, true);
    // The values themselves are left open. Required are only that nothing is thrown, that all
    // outputs are written and that the marker counts as found.
    ASSERT_NO_THROW(block.step());
    EXPECT_EQ(block.written(), allOutputs);
    EXPECT_TRUE(block.output<bool>("found"));
  }
}

} // namespace
