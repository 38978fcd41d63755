/*
 * Checks the conversions from Euler angles to quaternions and axis-angle form, and the way back,
 * including the two singularities at b = PI_2 and b = -PI_2.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tyk/math/Rotation.h"

using namespace tyk::math;

namespace {

TEST(RotationTest, IdentityRotation) {
  float q[4] = {9, 9, 9, 9};
  eulerToQuaternion(0, 0, 0, q);
  EXPECT_EQ(0.0f, q[0]);
  EXPECT_EQ(0.0f, q[1]);
  EXPECT_EQ(0.0f, q[2]);
  EXPECT_EQ(1.0f, q[3]);
  float angle = 9, x = 9, y = 9, z = 9;
  eulerToAxisAngle(0, 0, 0, angle, x, y, z);
  EXPECT_EQ(0.0f, angle);
  EXPECT_EQ(1.0f, x);
  EXPECT_EQ(0.0f, y);
  EXPECT_EQ(0.0f, z);
}

TEST(RotationTest, AxisAngleOfATurnAboutY) {
  float angle, x, y, z;
  eulerToAxisAngle(PI_2, 0, 0, angle, x, y, z);
  EXPECT_FLOAT_EQ(PI_2, angle);
  EXPECT_FLOAT_EQ(0.0f, x);
  EXPECT_FLOAT_EQ(1.0f, y);
  EXPECT_FLOAT_EQ(0.0f, z);
}

TEST(RotationTest, QuaternionToEulerReversesEulerToQuaternion) {
  // The loops keep b inside (-PI_2, PI_2), the range of asin, and a and c inside (-PI, PI);
  // outside these, other angles would come back for the same rotation.
  for (float a = -2.9f; a < 3.0f; a += 0.58f) {
    for (float b = -1.45f; b < 1.5f; b += 0.29f) {
      for (float c = -2.9f; c < 3.0f; c += 0.58f) {
        SCOPED_TRACE(testing::Message() << a << " " << b << " " << c);
        float q[4];
        eulerToQuaternion(a, b, c, q);
        float ra, rb, rc;
        quaternionToEuler(q, ra, rb, rc);
        EXPECT_NEAR(a, ra, 1e-3);
        EXPECT_NEAR(b, rb, 1e-3);
        EXPECT_NEAR(c, rc, 1e-3);
      }
    }
  }
}

TEST(RotationTest, SnapsComponentsAtTheNorthSingularity) {
  // 0.7071068f is the float just above SQRT1_2. Unsnapped, its doubled square would exceed 1 and
  // asin would give NaN; snapped, the sine is 0.99999994 and b ends just below PI_2.
  const float q[4] = {0, 0, 0.7071068f, 0.7071068f};
  float a = 9, b = 9, c = 9;
  quaternionToEuler(q, a, b, c);
  EXPECT_EQ(0.0f, a);
  EXPECT_EQ(0.0f, c);
  EXPECT_EQ(std::asin(0.99999994f), b);
  EXPECT_LT(b, PI_2);
}

TEST(RotationTest, SouthSingularity) {
  float q[4];
  eulerToQuaternion(0.3f, -PI_2, 0, q);
  float a, b, c;
  quaternionToEuler(q, a, b, c);
  EXPECT_NEAR(-PI_2, b, 1e-3);
  // At a singularity a and c turn about the same axis, so c is set to 0 and a takes the whole
  // turn.
  EXPECT_EQ(0.0f, c);
  EXPECT_NEAR(0.3f, a, 1e-3);
}

TEST(RotationTest, NonUnitQuaternionGivesNonFiniteAngles) {
  // The sine term becomes 8 + 8 = 16, outside the domain of asin.
  const float q[4] = {2, 2, 2, 2};
  float a, b, c;
  quaternionToEuler(q, a, b, c);
  EXPECT_TRUE(std::isnan(b));
}

} // namespace
