
/*
 * Checks that a size is empty as soon as one side is 0, that a region is empty by default and
 * filled once its size is set, and that its offset keeps the point's colour.
 */
#include <gtest/gtest.h>

#include "tyk/core/Color.h"
#include "tyk/core/Point.h"
#include "tyk/core/Roi.h"
#include "tyk/core/Size.h"

using namespace tyk::core;

TEST(SizeAndRoiTest, Emptiness) {
  EXPECT_TRUE(Size(0, 5).isEmpty());
  EXPECT_TRUE(Size(5, 0).isEmpty());
  EXPECT_FALSE(Size(1, 1).isEmpty());
  EXPECT_TRUE(Size(2, 3) == Size(2, 3));
  EXPECT_TRUE(Size(2, 3) != Size(3, 2));

  Roi roi;
  EXPECT_TRUE(roi.isEmpty());
  EXPECT_EQ(Color::red, roi.offset().color());
  Point offset(2, 3);
  offset.setColor(Color::green);
  roi.setOffset(offset);
  roi.setSize(Size(4, 5));
  EXPECT_FALSE(roi.isEmpty());
  EXPECT_EQ(2, roi.offset().x());
  EXPECT_EQ(Color::green, roi.offset().color());
  EXPECT_EQ(Size(4, 5), roi.size());
}
