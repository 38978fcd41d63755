// The path view scenes rendered into images: where the robot's marker, its heading wedge and the
// look-ahead target land, what is hidden, what "Show all" takes in; and the Obstacle Avoidance
// dialog with its scene. A pose (x, y) is drawn at (x, -y), so y grows upwards.
#include <QGraphicsEllipseItem>
#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <cmath>
#include <limits>

#include "NavigationDialogTest.h"
#include "kavrik/units/navigation/blk_navigation_obstacleavoidance_gui/Dialog.h"
#include "kavrik/units/navigation/blk_navigation_obstacleavoidance_gui/PathScene.h"
#include "kavrik/units/navigation/blk_navigation_pathdriver_gui/PathScene.h"
#include "tyk/qt/graphics/PolylineItem.h"
#include "tyk/qt/graphics/SimpleView.h"

namespace {

using blocktest::DialogHarness;
using namespace navdialogtest;
namespace dialog = kavrik::units::navigation::dialog;
using tyk::navigation::Pose;

// A quarter turn in radians, pi/2 as a float. Headings are given in radians, so 2 * quarter is 180
// degrees.
const float quarter = 1.5707964f;

/// The scene square (-50, -50) to (50, 50) at one pixel per millimetre, on white: the scene point
/// (0, 0) is the pixel (50, 50).
QImage render(QGraphicsScene& scene) {
  QImage image(100, 100, QImage::Format_RGB32);
  // A new QImage holds uninitialised pixels, so the fill has to come first: the tests expect exact
  // white wherever the scene paints nothing.
  image.fill(Qt::white);
  QPainter painter(&image);
  // Both rectangles are 100 x 100, so nothing is scaled and the scene point (x, y) lands on the
  // pixel (x + 50, y + 50). The pose (10, 20) is drawn at (10, -20) and therefore found at the
  // pixel (60, 30).
  scene.render(&painter, QRectF(0, 0, 100, 100), QRectF(-50, -50, 100, 100));
  return image;
}

// Passes for light and dark blue alike but not for white, whose red and green are 255. The wedge
// on the marker is therefore told apart by brightness().
bool bluish(QColor c) { return c.blue() > 150 && c.red() < 150 && c.green() < 150; }
bool reddish(QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }
// The sum of the channels, from 0 for black to 765 for white. It is compared between two pixels of
// the same image, with a gap of 40 asked for.
int brightness(QColor c) { return c.red() + c.green() + c.blue(); }

TEST(PathScene, TheWedgeTurnsWithTheHeadingAboveTheBlueMarker) {
  dialog::PathScene scene;
  scene.setActualPose(Pose(0, 0, quarter));
  scene.setActualTarget(Pose(30, 0));
  const QImage up = render(scene);
  // Three points on the marker, each 6 mm from its centre. The pixel (50, 44) is the scene point
  // (0, -6), which is y = +6 for a pose, so it lies ahead of a robot heading 90 degrees.
  const QColor right = up.pixelColor(56, 50);
  const QColor above = up.pixelColor(50, 44);
  const QColor below = up.pixelColor(50, 56);
  EXPECT_TRUE(bluish(right)) << right.name().toStdString();
  EXPECT_TRUE(bluish(above)) << above.name().toStdString();
  EXPECT_LT(brightness(above), brightness(right) - 40) << "the dark-blue wedge points up at 90 degrees";
  // Both pixels show the bare marker, so they must match exactly; a wedge reaching either of them
  // would make them differ.
  EXPECT_EQ(below, right) << "no wedge behind the robot";
  EXPECT_TRUE(reddish(up.pixelColor(80, 50))) << "the red target at (30, 0)";
  EXPECT_EQ(up.pixelColor(50, 90), QColor(Qt::white));

  // Heading 0 points along +x; 180 degrees along -x.
  scene.setActualPose(Pose(0, 0, 0));
  const QImage east = render(scene);
  // The roles are swapped: the wedge now covers the right pixel, and the upper one is the bare
  // marker to compare with.
  EXPECT_LT(brightness(east.pixelColor(56, 50)), brightness(east.pixelColor(50, 44)) - 40);
  scene.setActualPose(Pose(0, 0, 2 * quarter));
  const QImage west = render(scene);
  EXPECT_LT(brightness(west.pixelColor(44, 50)), brightness(west.pixelColor(56, 50)) - 40);

  // The robot at (10, 20) is drawn at (10, -20): up and to the right of the centre.
  scene.setActualPose(Pose(10, 20, quarter));
  const QImage moved = render(scene);
  // The robot's centre is the pixel (60, 30). This one is 6 to its right, beside the wedge, which
  // points up again.
  EXPECT_TRUE(bluish(moved.pixelColor(66, 30)));
  // On the marker while the robot stood at the origin, now about 20 pixels from its centre: the
  // old drawing must be gone.
  EXPECT_EQ(moved.pixelColor(56, 50), QColor(Qt::white));
}

TEST(PathScene, NullAndUnorientedPosesHideTheirItems) {
  dialog::PathScene scene;
  EXPECT_FALSE(scene.actualPoseItem()->isVisible()) << "both poses start null";
  EXPECT_FALSE(scene.headingItem()->isVisible());
  EXPECT_FALSE(scene.targetItem()->isVisible());
  EXPECT_EQ(render(scene).pixelColor(50, 50), QColor(Qt::white));

  // The constructor with two arguments leaves the orientation out, which is not the same as
  // heading 0: that one has a wedge.
  scene.setActualPose(Pose(5, 5));
  EXPECT_TRUE(scene.actualPoseItem()->isVisible());
  EXPECT_FALSE(scene.headingItem()->isVisible()) << "no orientation, no wedge";
  scene.setActualPose(Pose(5, 5, 1.0f));
  EXPECT_TRUE(scene.headingItem()->isVisible());
  // A null pose must also hide what an earlier pose has shown, so the marker and wedge are made
  // visible first.
  scene.setActualPose(Pose());
  EXPECT_FALSE(scene.actualPoseItem()->isVisible());
  EXPECT_FALSE(scene.headingItem()->isVisible());

  scene.setActualTarget(Pose(1, 1));
  EXPECT_TRUE(scene.targetItem()->isVisible());
  scene.setActualTarget(Pose());
  EXPECT_FALSE(scene.targetItem()->isVisible());

  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // One coordinate that is not finite is enough to hide an item, here x of the robot and y of the
  // target.
  scene.setActualPose(Pose(nan, 0, 0));
  scene.setActualTarget(Pose(0, inf));
  EXPECT_FALSE(scene.actualPoseItem()->isVisible());
  EXPECT_FALSE(scene.targetItem()->isVisible());
  // The position is finite and only the heading is not, so the marker stays and just the wedge
  // goes.
  scene.setActualPose(Pose(1, 2, nan));
  EXPECT_TRUE(scene.actualPoseItem()->isVisible());
  EXPECT_FALSE(scene.headingItem()->isVisible());
  // Nothing is compared here: painting only has to get through with the NaN heading still set.
  render(scene);
}

TEST(PathScene, AnEqualPoseMovesNothing) {
  dialog::PathScene scene;
  scene.setActualPose(Pose(10, 20, 0.5f));
  EXPECT_EQ(scene.actualPoseItem()->pos(), QPointF(10, -20));
  // Moves the item past the scene, so that placing it again would show: it would jump back to (10,
  // -20).
  scene.actualPoseItem()->setPos(99, 99);
  scene.setActualPose(Pose(10, 20, 0.5f));
  EXPECT_EQ(scene.actualPoseItem()->pos(), QPointF(99, 99)) << "the same pose is not placed again";
  scene.setActualPose(Pose(10, 21, 0.5f));
  EXPECT_EQ(scene.actualPoseItem()->pos(), QPointF(10, -21));
}

TEST(PathScene, ThePathGetsOneDotPerPoseAndShowAllTakesInEverything) {
  dialog::PathScene scene;
  scene.setPath(path({}));
  EXPECT_TRUE(scene.waypointItems().isEmpty());
  EXPECT_TRUE(scene.pathItem()->polygon().isEmpty());

  // Sets the path and the robot's pose in one call.
  scene.setData(path({Pose(0, 0), Pose(100, 0), Pose(100, 50)}), Pose(-300, -200, 0));
  ASSERT_EQ(scene.waypointItems().size(), 3);
  EXPECT_EQ(scene.waypointItems()[2]->pos(), QPointF(100, -50));
  EXPECT_EQ(scene.pathItem()->polygon(), QPolygonF({QPointF(0, 0), QPointF(100, 0), QPointF(100, -50)}));
  EXPECT_TRUE(scene.actualPoseItem()->isVisible());
  const QRectF all = scene.pathRect();
  // The rectangle spans x from -308 to 104 and y from -54 to 208. That is 8 beyond the robot,
  // drawn at (-300, 200), and 4 beyond the path's outer points, such as (100, -50).
  EXPECT_TRUE(all.contains(QRectF(-308, -54, 412, 262))) << "the robot away from the path is taken in";

  QGraphicsEllipseItem* first = scene.waypointItems()[0];
  scene.setPath(path({Pose(0, 0), Pose(100, 0), Pose(100, 50)}));
  // Compares the pointers, not the positions: the dot has to be the same object as before.
  EXPECT_EQ(scene.waypointItems()[0], first) << "an equal path keeps its items";
  const float nan = std::numeric_limits<float>::quiet_NaN();
  scene.setPath(path({Pose(0, 0), Pose(nan, 1), Pose(3, 4)}));
  EXPECT_EQ(scene.waypointItems().size(), 2) << "a pose that is no point is left out";
  render(scene);
}

TEST(ObstacleScene, TheCircleShowsOnlyForAPoseAndAPositiveRadius) {
  dialog::obstacle::PathScene scene;
  EXPECT_FALSE(scene.obstacleItem()->isVisible()) << "no pose yet";
  scene.setObstacleRadius(20);
  EXPECT_FALSE(scene.obstacleItem()->isVisible());
  // The circle has no pose yet, so its radius of 20 is taken about the origin: -20 to 20 both
  // ways.
  EXPECT_TRUE(scene.pathRect().contains(QRectF(-20, -20, 40, 40))) << "the hidden circle counts for Show all";
  scene.setObstaclePose(Pose(10, 10));
  EXPECT_TRUE(scene.obstacleItem()->isVisible());
  EXPECT_TRUE(reddish(render(scene).pixelColor(60, 40))) << "the circle about (10, -10)";
  // The pose (10, 10) stays set throughout, so the radius alone is what hides the circle.
  for (float radius :
       {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    scene.setObstacleRadius(radius);
    EXPECT_FALSE(scene.obstacleItem()->isVisible()) << radius;
    EXPECT_EQ(render(scene).pixelColor(60, 40), QColor(Qt::white)) << radius;
  }
  // A usable radius again, so that the null pose is the only reason left for hiding the circle.
  scene.setObstacleRadius(5);
  scene.setObstaclePose(Pose());
  EXPECT_FALSE(scene.obstacleItem()->isVisible());

  scene.setPath(path({Pose(0, 0), Pose(40, 0)}));
  scene.setDetour(path({Pose(0, 0), Pose(20, 10), Pose(40, 0)}));
  EXPECT_EQ(scene.pathPoints().size(), 2);
  EXPECT_EQ(scene.detourPoints().size(), 3);
  // Each dot's rectangle is centred on its own origin, so pos() is the point itself. Detour dots
  // are 6 wide and path dots 8.
  EXPECT_EQ(scene.detourPoints()[1]->rect(), QRectF(-3, -3, 6, 6));
  EXPECT_EQ(scene.pathPoints()[1]->rect(), QRectF(-4, -4, 8, 8));
  EXPECT_EQ(scene.detourPoints()[1]->pos(), QPointF(20, -10));
  EXPECT_EQ(scene.detourItem()->polygon().size(), 3);
}

TEST(ObstacleAvoidanceDialog, ShowsPathObstacleAndDetourAndWritesNothing) {
  DialogHarness harness;
  // The values are in the host before the dialog is made; the scene has to show them without any
  // update.
  harness.host().inputs["path"] = Variant(path({Pose(-200, 0), Pose(200, 0)}));
  harness.host().inputs["pose"] = Variant(Pose(0, 0));
  harness.host().inputs["radius"] = Variant(50.0f);
  harness.host().outputs["detour"] =
      Variant(path({Pose(-200, 0), Pose(-50, 0), Pose(0, 50), Pose(50, 0), Pose(200, 0)}));
  dialog::obstacle::Dialog dialog(harness.delegate());
  EXPECT_EQ(keys(harness.delegate().inputDepths()), (std::set<std::string>{"path", "pose", "radius"}));
  EXPECT_EQ(keys(harness.delegate().outputDepths()), std::set<std::string>{"detour"});
  EXPECT_EQ(dialog.showAllButton()->text(), "Show all");
  EXPECT_EQ(dialog.scene().pathPoints().size(), 2);
  EXPECT_EQ(dialog.scene().detourPoints().size(), 5);
  EXPECT_TRUE(dialog.scene().obstacleItem()->isVisible());
  show(dialog, "obstacleavoidance", QSize(500, 400));
  QTest::mouseClick(dialog.showAllButton(), Qt::LeftButton);
  // Maps the viewport into the scene anew on each call, so the wait below sees the view's current
  // state.
  const auto visible = [&] {
    return dialog.view()->mapToScene(dialog.view()->viewport()->rect()).boundingRect();
  };
  // The view gets up to 5 seconds to take in everything, with a margin of one scene unit on each
  // side.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return visible().adjusted(-1, -1, 1, 1).contains(dialog.scene().pathRect()); }, 5000));
  EXPECT_TRUE(DialogHarness::screenshot(dialog, BLOCK_DIALOG_ARTEFACTS, "obstacleavoidance"));

  harness.update(dialog, {{"radius", Variant(0.0f)}, {"pose", Variant(Pose(5, 5))}},
                 {{"detour", Variant(tyk::navigation::Path())}}, {});
  // The pose (5, 5) is valid, so only the radius can have hidden the circle.
  EXPECT_FALSE(dialog.scene().obstacleItem()->isVisible()) << "radius 0 is drawn as it is: no circle";
  EXPECT_TRUE(dialog.scene().detourPoints().isEmpty());
  harness.update(dialog, {{"path", Variant(Pose(1, 2))}}, {}, {});
  // The input holds a value of the wrong type; the old two points must go rather than stay on
  // show.
  EXPECT_TRUE(dialog.scene().pathPoints().isEmpty()) << "a pose is no path";
  EXPECT_TRUE(harness.writtenInputs().empty());

  BracketingTranslator bracket;
  DialogHarness translated;
  translated.gui().translator = &bracket;
  dialog::obstacle::Dialog other(translated.delegate());
  // The brackets show that the button's text went through the translator. The list is compared
  // whole, so any further visible text would fail too.
  EXPECT_EQ(visibleTexts(other), QStringList{"[Show all]"});
}

} // namespace
