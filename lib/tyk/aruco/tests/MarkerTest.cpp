/*
 * Checks a marker's pose conversion, copying and drawing against values worked out by hand or by
 * rendering geometry. Most tests build a marker through markerWith, which fixes the corners and id
 * so that only the pose varies. The rotation cases take their vectors from
 * arucotest::facingRotation and compare the angles read back after folding them with centred.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MarkerScene.h"
#include "tyk/aruco/Marker.h"

namespace {

aruco::Marker markerWith(const cv::Vec3d& rvec, const cv::Vec3f& tvec = cv::Vec3f(0, 0, 0)) {
  aruco::Marker m({{10, 10}, {50, 10}, {50, 50}, {10, 50}}, 7);
  // The 3x1 float vectors are copied into the marker's own matrices, so nothing refers to these
  // temporaries afterwards.
  cv::Mat(cv::Vec3f(static_cast<float>(rvec[0]), static_cast<float>(rvec[1]), static_cast<float>(rvec[2])))
      .copyTo(m.Rvec);
  cv::Mat(tvec).copyTo(m.Tvec);
  return m;
}

// Into [-pi, pi], as the marker position block reports the angles.
float centred(float a) { return static_cast<float>(std::remainder(a, 2.0 * M_PI)); }

TEST(Marker, DefaultHasNoIdAndAZeroPose) {
  const aruco::Marker m;
  EXPECT_EQ(m.id, -1);
  EXPECT_FALSE(m.isValid());
  EXPECT_EQ(m.Rvec.type(), CV_32FC1);
  EXPECT_EQ(cv::countNonZero(m.Tvec), 0);
  EXPECT_EQ(m.centerWorld(), cv::Point3f(0, 0, 0));
  EXPECT_EQ(m.rotationWorld(), cv::Point3f(0, 0, 0));
}

TEST(Marker, CenterWorldIsTheTranslationInTenthsWithYUpAndZTowardsTheViewer) {
  const aruco::Marker m = markerWith({0, 0, 0}, {10, 20, 300});
  EXPECT_EQ(m.centerWorld(), cv::Point3f(1.0f, -2.0f, -30.0f));
}

// Copying a cv::Mat shares its elements, so a memberwise copy would let 99 show up in b. Both the
// copy constructor and the assignment are exercised.
TEST(Marker, CopiesAreDeep) {
  aruco::Marker a = markerWith({0.1, 0.2, 0.3}, {1, 2, 3});
  aruco::Marker b = a;
  a.Tvec.at<float>(0) = 99.0f;
  a[0] = cv::Point2f(-1, -1);
  EXPECT_EQ(b.Tvec.at<float>(0), 1.0f);
  EXPECT_EQ(b[0], cv::Point2f(10, 10));
  aruco::Marker c;
  c = b;
  b.Rvec.at<float>(2) = 5.0f;
  EXPECT_FLOAT_EQ(c.Rvec.at<float>(2), 0.3f);
}

// The name becomes the test's suffix, so it must be unique and alphanumeric; the angle is in
// radians.
struct RotationCase {
  std::string name;
  int axis;
  double angle;
};

class RotationWorld : public ::testing::TestWithParam<RotationCase> {};

TEST_P(RotationWorld, ATurnAboutOneAxisReadsOnThatAngle) {
  const RotationCase& c = GetParam();
  const aruco::Marker m = markerWith(arucotest::facingRotation(c.axis, c.angle));
  const cv::Point3f r = m.rotationWorld();
  for (float v : {r.x, r.y, r.z}) {
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 6.2831855f);
  }
  // A turn of -0.7 is reported as about 5.583, and centred brings it back to -0.7. The largest
  // case, 3.0, stays below pi, where the sign would become ambiguous.
  const float angles[3] = {centred(r.x), centred(r.y), centred(r.z)};
  for (int axis = 0; axis < 3; ++axis) {
    const double expected = axis == c.axis ? c.angle : 0.0;
    EXPECT_NEAR(angles[axis], expected, 2e-3) << "axis " << axis;
  }
}

INSTANTIATE_TEST_SUITE_P(Turns, RotationWorld,
                         ::testing::Values(RotationCase{"Facing", 0, 0.0}, RotationCase{"XPlus", 0, 0.5},
                                           RotationCase{"XMinus", 0, -0.7}, RotationCase{"YPlus", 1, 0.4},
                                           RotationCase{"YMinus", 1, -1.0}, RotationCase{"ZPlus", 2, 1.2},
                                           RotationCase{"ZMinus", 2, -2.5},
                                           RotationCase{"ZHalfTurn", 2, 3.0}),
                         [](const ::testing::TestParamInfo<RotationCase>& info) { return info.param.name; });

TEST(Marker, RotationWorldOfUnreadableVectorsStaysDefined) {
  aruco::Marker m;
  m.Rvec = cv::Mat(2, 2, CV_8UC1, cv::Scalar(3));
  EXPECT_EQ(m.rotationWorld(), cv::Point3f(0, 0, 0));
  m.Rvec = (cv::Mat_<float>(3, 1) << std::nanf(""), 0.0f, 1.0f);
  EXPECT_TRUE(std::isnan(m.rotationWorld().x));
  // Values this close to the float limit overflow when squared, and subtracting 2 pi leaves them
  // unchanged, so wrapping by repeated subtraction would never finish.
  m.Rvec = (cv::Mat_<float>(3, 1) << 3e38f, 3e38f, 3e38f);
  const cv::Point3f r = m.rotationWorld(); // ends, whatever the value
  (void)r;
  // A row of doubles has to read the same as the usual column of floats.
  m.Tvec = (cv::Mat_<double>(1, 3) << 10.0, 20.0, 300.0);
  EXPECT_EQ(m.centerWorld(), cv::Point3f(1.0f, -2.0f, -30.0f));
  m.Tvec = cv::Mat();
  EXPECT_EQ(m.centerWorld(), cv::Point3f(0, 0, 0));
}

TEST(Marker, DrawOutlinesInTheColourAndWritesTheId) {
  const aruco::Marker m = markerWith({0, 0, 0});
  cv::Mat plain(80, 80, CV_8UC3, cv::Scalar(255, 255, 255));
  cv::Mat withId = plain.clone();
  m.draw(plain, cv::Scalar(0, 0, 255), 1, false);
  m.draw(withId, cv::Scalar(0, 0, 255), 1, true);
  // Row 10, column 30 lies on the top edge from (10, 10) to (50, 10); index 2 is red in BGR order.
  const cv::Vec3b edge = plain.at<cv::Vec3b>(10, 30);
  EXPECT_EQ(edge[2], 255);
  EXPECT_LT(edge[1], 128);
  EXPECT_EQ(plain.at<cv::Vec3b>(30, 30), cv::Vec3b(255, 255, 255));
  EXPECT_GT(cv::norm(withId, plain, cv::NORM_L1), 0.0);
}

TEST(Marker, DrawLeavesImagesOfOtherLayoutsAlone) {
  aruco::Marker m = markerWith({0, 0, 0});
  cv::Mat empty;
  m.draw(empty, cv::Scalar(0, 0, 255));
  EXPECT_TRUE(empty.empty());
  cv::Mat wide(40, 40, CV_16UC3, cv::Scalar(1, 1, 1));
  m.draw(wide, cv::Scalar(0, 0, 255));
  // countNonZero takes a single channel, hence the reshape.
  EXPECT_EQ(cv::countNonZero(wide.reshape(1) != 1), 0);
  // One NaN corner must suppress the whole outline, even on a supported image.
  m[2] = cv::Point2f(std::nanf(""), 3.0f);
  cv::Mat image(40, 40, CV_8UC3, cv::Scalar(0, 0, 0));
  m.draw(image, cv::Scalar(0, 0, 255));
  EXPECT_EQ(cv::countNonZero(image.reshape(1)), 0);
}

} // namespace
