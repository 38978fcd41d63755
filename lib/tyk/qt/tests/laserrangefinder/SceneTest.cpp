/*
 * Checks what a laser Scene draws for each scan: one dot per range, a square metre grid with its
 * axes, and two lines at the scan's angle limits. Everything comes in through setData, at 100
 * scene units per metre, and the tests then read the graphics items back. Items live on between
 * scans: steady limits keep the grid, fewer ranges delete surplus dots, and an empty scan takes
 * everything out of the scene until the next one with ranges. The cases therefore often send
 * several scans to one scene and compare the state after each.
 */
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "LaserTestSupport.h"
#include "tyk/qt/laserrangefinder/Scene.h"

using tyk::core::LaserScanMessage;
using tyk::qt::laserrangefinder::Scene;
using tyk::qt::laserrangefinder::tests::scan;

namespace {

const float kPi = 3.14159265f;
const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// An item taken out of a scene has a null scene(), so this tells removed items from merely hidden
// ones.
bool inScene(const Scene& scene, QGraphicsItem* item) { return item->scene() == &scene; }

TEST(LaserSceneTest, GridFollowsTheRangeMaximum) {
  struct Case {
    float rangeMax;
    int metres;
  };
  // The range is rounded up to whole metres: 4.2 and 5.0 both give 5. Zero, negative and
  // non-finite ranges give no grid, and 1e9 is held at 1000 so that the number of items stays
  // bounded.
  for (const Case& c : {Case{4.2f, 5}, Case{5.0f, 5}, Case{0.0f, 0}, Case{kNaN, 0}, Case{kInf, 0},
                        Case{-3.0f, 0}, Case{1e9f, 1000}}) {
    Scene scene;
    scene.setData(scan(-1, 1, 1, c.rangeMax, {1}));
    // Each metre adds four lines, one on either side of both axes, so 5 metres make 20.
    ASSERT_EQ(scene.gridLines().size(), 4u * c.metres) << c.rangeMax;
    // The axes reach one metre past the grid: 600 units for 5 metres, and still 100 when there is
    // no grid.
    const qreal axis = 100.0 * (c.metres + 1);
    EXPECT_EQ(scene.xAxis()->line(), QLineF(-axis, 0, axis, 0)) << c.rangeMax;
    EXPECT_EQ(scene.yAxis()->line(), QLineF(0, -axis, 0, axis)) << c.rangeMax;
    EXPECT_EQ(scene.xAxis()->pen().widthF(), 5.0);
    if (c.metres == 5) {
      EXPECT_EQ(scene.gridLines()[0]->line(), QLineF(-500, 100, 500, 100));
      EXPECT_EQ(scene.gridLines()[19]->line(), QLineF(-500, -500, -500, 500));
      EXPECT_EQ(scene.gridLines()[0]->pen().color(), QColor(Qt::gray));
    }
  }
}

TEST(LaserSceneTest, DotsAreColouredByIntensity) {
  Scene scene;
  EXPECT_EQ(scene.backgroundBrush().color(), QColor(215, 215, 215));
  // The beams point at 0, 90, 180 and 270 degrees; the last lies past the scan's maximum angle and
  // still gets a dot. Intensity 0.9 is under the glare level and 1.0 reaches it. The fourth range
  // has no intensity and counts as no glare.
  scene.setData(scan(0, kPi, kPi / 2, 2, {1, 1, 2, 1}, {0.9f, 1.0f, 1e30f}));
  ASSERT_EQ(scene.dots().size(), 4u);
  EXPECT_EQ(scene.dots()[0]->rect(), QRectF(-1, -1, 2, 2));
  EXPECT_NEAR(scene.dots()[0]->pos().x(), 100, 1e-3);
  EXPECT_NEAR(scene.dots()[0]->pos().y(), 0, 1e-3);
  EXPECT_NEAR(scene.dots()[1]->pos().x(), 0, 1e-3);
  EXPECT_NEAR(scene.dots()[1]->pos().y(), 100, 1e-3);
  EXPECT_NEAR(scene.dots()[2]->pos().x(), -200, 1e-3);
  const QColor expected[] = {Qt::black, Qt::yellow, Qt::yellow, Qt::black};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(scene.dots()[k]->brush().color(), expected[k]) << k;
    EXPECT_EQ(scene.dots()[k]->pen().color(), expected[k]) << k;
  }
  // The glare level applies from the next scan on; fewer dots delete the surplus.
  scene.setGlareIntensity(2);
  EXPECT_EQ(scene.dots()[1]->brush().color(), QColor(Qt::yellow));
  scene.setData(scan(0, kPi, kPi / 2, 2, {1, 1}, {0.9f, 1.0f}));
  ASSERT_EQ(scene.dots().size(), 2u);
  EXPECT_EQ(scene.dots()[1]->brush().color(), QColor(Qt::black));
  // Counting the ellipses in the scene shows that surplus dots have left it, not just the list.
  int ellipses = 0;
  for (QGraphicsItem* item : scene.items()) {
    ellipses += qgraphicsitem_cast<QGraphicsEllipseItem*>(item) ? 1 : 0;
  }
  EXPECT_EQ(ellipses, 2);
}

TEST(LaserSceneTest, NonFiniteRangesHideTheirDots) {
  Scene scene;
  // A range that is not finite still gets a dot, hidden, so dot k keeps belonging to range k.
  scene.setData(scan(0, 1, 0.1f, 2, {kNaN, kInf, 1}));
  EXPECT_FALSE(scene.dots()[0]->isVisible());
  EXPECT_FALSE(scene.dots()[1]->isVisible());
  EXPECT_TRUE(scene.dots()[2]->isVisible());
  scene.setData(scan(0, 1, 0.1f, 2, {1, 1, 1}));
  // A dot hidden by an earlier scan has to be shown again once its range is finite.
  EXPECT_TRUE(scene.dots()[0]->isVisible());
}

TEST(LaserSceneTest, AngleLinesRunToTheGridBorder) {
  Scene scene;
  scene.setData(scan(-kPi / 2, kPi / 4, 0.1f, 4.2f, {1}));
  EXPECT_FLOAT_EQ(scene.currentMinAngle(), -kPi / 2);
  EXPECT_FLOAT_EQ(scene.currentMaxAngle(), kPi / 4);
  const QLineF min = scene.minAngleLine()->line();
  const QLineF max = scene.maxAngleLine()->line();
  EXPECT_EQ(min.p1(), QPointF(0, 0));
  EXPECT_NEAR(min.x2(), 0, 1e-3);
  EXPECT_NEAR(min.y2(), -500, 1e-3);
  // The border is a square, so the line at 45 degrees ends in the corner (500, 500), about 707
  // units long and not 500.
  EXPECT_NEAR(max.x2(), 500, 1e-3);
  EXPECT_NEAR(max.y2(), 500, 1e-3);
  EXPECT_EQ(scene.minAngleLine()->pen().color(), QColor(Qt::blue));
}

TEST(LaserSceneTest, EmptyScanClearsAndTheNextScanRebuilds) {
  Scene scene;
  scene.setData(scan(-1, 1, 0.5f, 4.2f, {1, 2, 3}));
  LaserScanMessage empty;
  empty.range_max = 4.2f;
  empty.angle_min = -1;
  empty.angle_max = 1;
  // The limits equal those of the scan before, so it is the lack of ranges that clears the scene.
  scene.setData(empty);
  EXPECT_TRUE(scene.dots().empty());
  EXPECT_TRUE(scene.gridLines().empty());
  for (QGraphicsItem* line : {scene.xAxis(), scene.yAxis(), scene.minAngleLine(), scene.maxAngleLine()}) {
    EXPECT_FALSE(inScene(scene, line));
  }
  EXPECT_TRUE(scene.items().isEmpty());
  // Same limits as before the empty scan: the grid comes back all the same.
  scene.setData(scan(-1, 1, 0.5f, 4.2f, {1}));
  EXPECT_EQ(scene.gridLines().size(), 20u);
  for (QGraphicsItem* line : {scene.xAxis(), scene.yAxis(), scene.minAngleLine(), scene.maxAngleLine()}) {
    EXPECT_TRUE(inScene(scene, line));
  }
  // A default empty scan, then a real one.
  scene.setData(LaserScanMessage());
  EXPECT_EQ(scene.currentMaxAngle(), 0.0f);
  scene.setData(scan(-1, 1, 0.5f, 2.0f, {1}));
  EXPECT_EQ(scene.gridLines().size(), 8u);
  // The default scan had both angles at 0; the lines must get a real length again afterwards.
  EXPECT_GT(scene.maxAngleLine()->line().length(), 0.0);
  // Steady scans keep their grid items.
  QGraphicsLineItem* first = scene.gridLines()[0];
  scene.setData(scan(-1, 1, 0.5f, 2.0f, {2}));
  // The same pointer proves that the grid was kept and not rebuilt with equal lines.
  EXPECT_EQ(scene.gridLines()[0], first);
  // Deleting the scene while the lines are out of it frees them (checked by the sanitizer build).
  auto* cleared = new Scene;
  cleared->setData(scan(-1, 1, 0.5f, 2.0f, {1}));
  // Qt's scene destructor deletes just the items still in the scene, so lines taken out need an
  // owner that frees them.
  cleared->setData(LaserScanMessage());
  delete cleared;
}

} // namespace
