
/*
 * Checks the default values of a segment and that its copies, alone or in a list, carry the name
 * while their lines can be changed independently.
 */
#include <gtest/gtest.h>
#include <opencv2/core/core_c.h>

#include "tyk/core/image/Segment.h"
#include "tyk/core/image/SegmentList.h"

using namespace tyk::core;
using namespace tyk::core::image;

TEST(SegmentTest, DefaultsAndCopies) {
  Segment segment;
  EXPECT_EQ(0, segment.size);
  EXPECT_EQ(Color(), segment.color);
  EXPECT_EQ(Point(0, 0), segment.center);
  // The centre starts with a red of its own, separate from the segment's default colour above.
  EXPECT_EQ(Color::red, segment.center.color());
  EXPECT_TRUE(segment.lines.isEmpty());
  EXPECT_EQ(0, segment.classIndex);
  EXPECT_EQ("", segment.name);

  segment.name = "ball";
  segment.lines.append(Line(0, 1, 5, 1));
  Segment copy(segment);
  // Only the copy gains a line: it has two, the source still one.
  copy.lines.append(Line(0, 2, 5, 2));
  EXPECT_EQ("ball", copy.name);
  EXPECT_EQ(1, segment.lines.size());
  EXPECT_EQ(2, copy.lines.size());

  SegmentList list;
  EXPECT_TRUE(list.isEmpty());
  list.append(segment);
  SegmentList listCopy(list);
  EXPECT_EQ("ball", listCopy.at(0).name);
}
