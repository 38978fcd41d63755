// The chart view: zoom about the centre, the magnifier's clicks and wheel turns, the look of the
// protection levels and the presses they keep from the scene, and the "Original size" menu.
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "canvo/sfc/schematic/StepItem.h"

namespace {

using namespace canvo::sfc::schematic;
namespace cm = canvo::sfc::model;
using scenetest::SceneTest;

// Adds the helpers for zooming to the shared scene fixture. The tests send input to the viewport,
// then read the outcome from the view's transform, the scene's selection or a picture of the
// viewport.
class ViewTest : public SceneTest {
protected:
  /// A chart larger than the view, so that the view scrolls.
  void makeLargeScene() {
    // The view must exist before it can be shrunk. A 3000 unit scene in a 300 by 200 view leaves
    // the scroll bars room to move, which keeping a point in place during a zoom depends on.
    makeScene();
    scene->setSceneRect(-10, -10, 3000, 3000);
    view->resize(300, 200);
  }
  // The horizontal factor of the transform stands for the whole zoom: 1.0 is the original size.
  double scale() const { return view->transform().m11(); }
  QPointF centre() const { return view->mapToScene(view->viewport()->rect().center()); }
  void wheel(const QPoint& position, const QPoint& angle) {
    // The angle is in eighths of a degree, so 120 in y is one notch of a common wheel. The event
    // is handled before sendEvent() returns, so it can live on the stack.
    QWheelEvent event(position, view->viewport()->mapToGlobal(position), QPoint(), angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &event);
  }
  // The action is one object for the whole process. The fixture unchecks it in SetUp() and
  // TearDown(), so a test may leave it on.
  void magnifier(bool on) { canvo::Actions::singleton()->magnifierAction.setChecked(on); }
  /// The scene point under the view position stays there (within a pixel).
  void expectStays(const QPoint& position, const QPointF& scenePoint) {
    const QPointF now = view->mapToScene(position);
    // The tolerance is 1.5 view pixels turned into scene units, as scrolling moves by whole
    // pixels: at scale 1.25 it is 1.2 units.
    EXPECT_NEAR(now.x(), scenePoint.x(), 1.5 / scale());
    EXPECT_NEAR(now.y(), scenePoint.y(), 1.5 / scale());
  }
};

TEST_F(ViewTest, ZoomingInAndOutReturnsToTheSameScaleAndCentre) {
  makeLargeScene();
  view->zoomIn();
  view->zoomIn();
  // Taken after zooming in, so the check below compares the centre across the two steps out only.
  const QPointF zoomedCentre = centre();
  // Two steps of 1.25 each: 1.25 * 1.25 = 1.5625.
  EXPECT_DOUBLE_EQ(scale(), 1.5625);
  view->zoomOut();
  view->zoomOut();
  EXPECT_NEAR(scale(), 1.0, 1e-12);
  EXPECT_NEAR(centre().x(), zoomedCentre.x(), 2);
  EXPECT_NEAR(centre().y(), zoomedCentre.y(), 2);
}

TEST_F(ViewTest, MagnifierClicksZoomAtThePointAndTheSceneSeesNothing) {
  makeLargeScene();
  // Selected before the magnifier is on, so the later comparison is against a real selection that
  // a stray click would change.
  clickItem("s1");
  const QList<cm::ModelIndex> selected = scene->selectionIndexes();
  magnifier(true);
  const QPoint p(120, 90);
  const QPointF under = view->mapToScene(p);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  EXPECT_DOUBLE_EQ(scale(), 1.25);
  expectStays(p, under);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  EXPECT_DOUBLE_EQ(scale(), 1.5625);
  expectStays(p, under);
  QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, p);
  EXPECT_DOUBLE_EQ(scale(), 1.25);
  expectStays(p, under);
  QTest::mouseClick(view->viewport(), Qt::MiddleButton, Qt::NoModifier, p);
  EXPECT_DOUBLE_EQ(scale(), 1.0);
  expectStays(p, under);
  // Clicking items with the magnifier selects nothing.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(inside("sb")));
  EXPECT_EQ(scene->selectionIndexes(), selected);
  // menuAt() tries a right click and then a context menu event, so an empty list means that
  // neither opened a menu.
  EXPECT_TRUE(menuAt(inside("sb")).isEmpty()) << "no menus while magnifying";
}

TEST_F(ViewTest, PressingTwoButtonsWithTheMagnifierDoesNothing) {
  makeScene();
  magnifier(true);
  const QPoint p(100, 100);
  // Built by hand because the press must report both buttons as held, while QTest::mouseClick()
  // presses just one.
  QMouseEvent press(QEvent::MouseButtonPress, p, view->viewport()->mapToGlobal(p), Qt::LeftButton,
                    Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, p, view->viewport()->mapToGlobal(p), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &release);
  EXPECT_DOUBLE_EQ(scale(), 1.0);
}

TEST_F(ViewTest, TheWheelZoomsOnlyWithTheMagnifier) {
  makeLargeScene();
  const QPoint p(150, 80);
  wheel(p, QPoint(0, 120));
  EXPECT_DOUBLE_EQ(scale(), 1.0);
  magnifier(true);
  // Read after the first turn, since a wheel without the magnifier may scroll the view and move
  // another scene point under the position.
  const QPointF under = view->mapToScene(p);
  wheel(p, QPoint(0, 120));
  EXPECT_DOUBLE_EQ(scale(), 1.25);
  expectStays(p, under);
  wheel(p, QPoint(0, -120));
  EXPECT_DOUBLE_EQ(scale(), 1.0);
  // A sideways turn and a turn of zero have no vertical part. If zero counted as a step out, the
  // scale would end at 0.8.
  wheel(p, QPoint(120, 0));
  wheel(p, QPoint(0, 0));
  EXPECT_DOUBLE_EQ(scale(), 1.0);
}

TEST_F(ViewTest, ProtectionLooks) {
  makeScene();
  const QPoint empty = at(QPointF(600, 30));
  // A point on the step's outline, black while the item is visible; the other point lies beside
  // the items.
  const QPoint frame = at(item("s1")->mapToScene(QPointF(0, 30)));
  EXPECT_EQ(grab().pixelColor(empty), QColor(Qt::white));
  EXPECT_TRUE(view->acceptDrops());

  chart->setProtection(morlin::Protection_t(1));
  view->updateBackground();
  QImage image = grab();
  EXPECT_EQ(image.pixelColor(empty), QColor(240, 240, 240));
  EXPECT_EQ(image.pixelColor(frame), QColor(Qt::black)) << "the items stay visible";
  EXPECT_FALSE(view->acceptDrops());

  chart->setProtection(morlin::Protection_t(2));
  view->updateBackground();
  image = grab();
  EXPECT_EQ(image.pixelColor(frame), QColor(240, 240, 240)) << "the grey layer covers the items";
  EXPECT_EQ(view->foregroundBrush().color(), QColor(240, 240, 240));
  EXPECT_FALSE(view->acceptDrops());

  // Going back to 0 has to undo both the grey background and the grey layer over the items, and
  // accept drops again.
  chart->setProtection(morlin::Protection_t(0));
  view->updateBackground();
  image = grab();
  EXPECT_EQ(image.pixelColor(empty), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(frame), QColor(Qt::black));
  EXPECT_EQ(view->foregroundBrush().style(), Qt::NoBrush);
  EXPECT_TRUE(view->acceptDrops());
}

TEST_F(ViewTest, AProtectedChartGetsNoPressesOrDoubleClicks) {
  makeScene();
  chart->setProtection(morlin::Protection_t(1));
  view->updateBackground();
  // Both spies are connected before the input, so a signal sent during the click or double click
  // is counted.
  QSignalSpy raised(model.get(), &cm::Model::raiseSDFView);
  QSignalSpy changed(scene.get(), &QGraphicsScene::selectionChanged);
  clickItem("s1");
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(inside("s1")));
  EXPECT_TRUE(scene->isSelectionEmpty());
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(raised.count(), 0);
  // Menus are not filtered by protection: the item's menu still opens.
  EXPECT_TRUE(menuAt(inside("s1")).contains("&Go to subprogram"));
}

TEST_F(ViewTest, OriginalSizeOnEmptySpaceAndTheItemMenuOnItems) {
  makeScene();
  view->zoomIn();
  // Without a zoom to undo, the scale of 1.0 expected after the menu choice would prove nothing.
  ASSERT_DOUBLE_EQ(scale(), 1.25);
  // Mapped after the zoom, because menuAt() takes a scene point and maps it back with the current
  // transform.
  const QPointF empty = view->mapToScene(QPoint(650, 450));
  const QStringList menu = menuAt(empty, "Original size");
  EXPECT_EQ(menu, QStringList{"Original size"});
  EXPECT_DOUBLE_EQ(scale(), 1.0);
  const QStringList itemMenu = menuAt(inside("s1"));
  EXPECT_FALSE(itemMenu.contains("Original size"));
  EXPECT_TRUE(itemMenu.contains("&Go to subprogram"));
}

} // namespace
