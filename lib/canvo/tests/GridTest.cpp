// Grid snapping: a table of points, grid sizes and side flags.
#include <string>

#include <gtest/gtest.h>

#include "canvo/Grid.h"

namespace {

struct GridCase {
  const char* name;
  double value;
  double size;
  // `side` is a sum of flags, as in 3 for left and right together, and is cast to util::Side for
  // the call.
  int side; ///< horizontal flags apply to x, vertical ones to y; both coordinates get `value`
  double x;
  double y;
};

class GridTest : public ::testing::TestWithParam<GridCase> {};

// Both coordinates start from the same value, so a side flag shows one axis being forced while the
// other still goes to the nearest line: 19.6 with side 1 gives x 10 and y 20. The overload taking
// two numbers has to agree with the one taking a point.
TEST_P(GridTest, SnapsBothCoordinates) {
  const GridCase& c = GetParam();
  const QPointF snapped = canvo::onGrid(QPointF(c.value, c.value), c.size, static_cast<util::Side>(c.side));
  EXPECT_DOUBLE_EQ(c.x, snapped.x());
  EXPECT_DOUBLE_EQ(c.y, snapped.y());
  EXPECT_EQ(snapped, canvo::onGrid(c.value, c.value, c.size, static_cast<util::Side>(c.side)));
}

// Halves go away from zero, so 15 gives 20 and -15 gives -20. With size 10.7 the lines still lie
// at 10 and 20, while the change-over falls between 15.3 and 15.4.
INSTANTIATE_TEST_SUITE_P(
    Points, GridTest,
    ::testing::Values(
        GridCase{"Below", 14, 10, 0, 10, 10}, GridCase{"HalfWay", 15, 10, 0, 20, 20},
        GridCase{"NegativeBelow", -14, 10, 0, -10, -10}, GridCase{"NegativeHalfWay", -15, 10, 0, -20, -20},
        GridCase{"Zero", 0, 10, 0, 0, 0}, GridCase{"LeftAfterRounding", 19.6, 10, 1, 10, 20},
        GridCase{"LeftOnLine", 10.4, 10, 1, 10, 10}, GridCase{"RightUp", 10.4, 10, 2, 20, 10},
        GridCase{"RightOnLine", 10, 10, 2, 10, 10}, GridCase{"TopOnlyY", 19.6, 10, 4, 20, 10},
        GridCase{"BottomOnlyY", 10.4, 10, 8, 10, 20}, GridCase{"LeftWinsOverRight", 14, 10, 3, 10, 10},
        GridCase{"FractionalSizeBelow", 15.3, 10.7, 0, 10, 10},
        GridCase{"FractionalSizeAbove", 15.4, 10.7, 0, 20, 20},
        GridCase{"SizeBelowOneSnapsWithOne", 2.4, 0.5, 0, 2, 2}, GridCase{"SizeZero", -2.6, 0, 0, -3, -3},
        GridCase{"Large", 1e12 + 4, 10, 0, 1e12, 1e12}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

TEST(GridListTest, SnapsEachPointInOrder) {
  const QList<QVariant> snapped = canvo::onGrid(QList<QPointF>{{14, 16}, {-15, 0}}, 10);
  ASSERT_EQ(2, snapped.size());
  EXPECT_EQ(QPointF(10, 20), snapped[0].toPointF());
  EXPECT_EQ(QPointF(-20, 0), snapped[1].toPointF());
}

} // namespace
