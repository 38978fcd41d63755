/*
 * Checks the red sector that an AnalysisScene draws for a chosen angle, opening and distance. The
 * scan supplies the angle limits, the setters supply the sector, and the visible part is where the
 * two overlap. Settings are in degrees and metres, scan limits in radians, and the ellipse item
 * uses 100 units per metre and sixteenths of a degree. Order matters: a changed setting recomputes
 * the sector, a new scan alone does not.
 */
#include <QGraphicsEllipseItem>

#include <limits>

#include <gtest/gtest.h>

#include "LaserTestSupport.h"
#include "tyk/math/Math.h"
#include "tyk/qt/laserrangefinder/AnalysisScene.h"

using tyk::qt::laserrangefinder::AnalysisScene;
using tyk::qt::laserrangefinder::tests::scan;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(LaserAnalysisSceneTest, SectorIsCutToTheScanLimits) {
  struct Case {
    float angle;
    float opening;
    float distance;
    bool shown;
    int start; // 1/16 degree, Qt's sense
    int span;
  };
  // The scan covers -120 to 120 degrees. Angle 100 with opening 60 spans 70 to 130 and is cut to
  // 70 to 120, hence start -70 and span -50; the signs flip because Qt counts angles the other way
  // round. Angle 150 with opening 40 starts at 130, past the limit, so nothing is left.
  const Case cases[] = {
      {100, 60, 2, true, -16 * 70, -16 * 50},
      {0, 60, 2, true, 16 * 30, -16 * 60},
      {-110, 40, 2, true, 16 * 120, -16 * 30},
      {150, 40, 2, false, 0, 0},
      {0, 0, 2, false, 0, 0},
      {0, 60, 0, false, 0, 0},
      {0, 60, -1, false, 0, 0},
      {0, 270, 2, false, 0, 0},
      {kNaN, 60, 2, false, 0, 0},
      {0, 60, kNaN, false, 0, 0},
  };
  const float limit = tyk::math::deg2rad(120.0f);
  for (const Case& c : cases) {
    AnalysisScene scene;
    scene.setData(scan(-limit, limit, 0.1f, 4, {1}));
    scene.setAngle(c.angle);
    scene.setOpeningAngle(c.opening);
    scene.setDistance(c.distance);
    QGraphicsEllipseItem* sector = scene.sectorItem();
    // A sector with nothing to show is taken out of the scene, so membership is what tells the
    // cases apart.
    ASSERT_EQ(sector->scene() == &scene, c.shown) << c.angle << ' ' << c.opening << ' ' << c.distance;
    if (c.shown) {
      EXPECT_EQ(sector->rect(), QRectF(-200, -200, 400, 400));
      EXPECT_NEAR(sector->startAngle(), c.start, 1) << c.angle;
      EXPECT_NEAR(sector->spanAngle(), c.span, 1) << c.angle;
      EXPECT_EQ(sector->brush().color(), QColor(255, 0, 0, 127));
    }
  }
}

TEST(LaserAnalysisSceneTest, SettersNormaliseAndOnlyChangesRecompute) {
  AnalysisScene scene;
  scene.setAngle(190);
  EXPECT_FLOAT_EQ(scene.angle(), -170);
  scene.setOpeningAngle(-30);
  EXPECT_EQ(scene.openingAngle(), 0.0f);
  scene.setDistance(1.5f);
  EXPECT_FLOAT_EQ(scene.radius(), 150);

  const float limit = tyk::math::deg2rad(90.0f);
  scene.setData(scan(-limit, limit, 0.1f, 4, {1}));
  scene.setAngle(0);
  scene.setOpeningAngle(40);
  ASSERT_TRUE(scene.sectorItem()->scene());
  // A new scan with narrower limits leaves the sector until a setting changes.
  const float narrow = tyk::math::deg2rad(10.0f);
  scene.setData(scan(-narrow, narrow, 0.1f, 4, {1}));
  EXPECT_NEAR(scene.sectorItem()->spanAngle(), -16 * 40, 1);
  scene.setDistance(2);
  // The distance changes from 1.5 to 2, which cuts the 40-degree opening to the new limits of -10
  // to 10 degrees.
  EXPECT_NEAR(scene.sectorItem()->spanAngle(), -16 * 20, 1);
}

} // namespace
