/*
 * Drives a laser View with real wheel and mouse events in a shown window and checks its zoom,
 * orientation and painted pixels. The fixture fills a Scene, attaches it, waits until the window
 * is exposed and fits the view; the zoom measured then is the base for the later comparisons.
 * Wheel notches and left or right clicks multiply or divide that zoom by 1.25, and the middle
 * button returns to the fit. Scene coordinates are turned so that the scanner looks up the screen.
 */
#include <QApplication>
#include <QDir>
#include <QGraphicsEllipseItem>
#include <QImage>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

#include <gtest/gtest.h>

#include "LaserTestSupport.h"
#include "tyk/qt/laserrangefinder/Scene.h"
#include "tyk/qt/laserrangefinder/View.h"

using tyk::qt::laserrangefinder::Scene;
using tyk::qt::laserrangefinder::View;
using tyk::qt::laserrangefinder::tests::scan;

namespace {

// For a turned or mirrored view scaled by s the determinant is plus or minus s squared, so the
// root of its absolute value is s. Here it is negative, because the view's axes are mirrored as
// well as turned.
qreal zoom(const View& view) { return std::sqrt(std::fabs(view.transform().determinant())); }

class LaserViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::initializer_list<float> ranges = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    // 19 beams from -1.5 to 1.5 radians in steps of 3/18 put beam 9 at angle 0, straight ahead.
    // Beams 9 to 11 have intensity 5 and are the glare dots; those after them have no intensity.
    scene.setData(scan(-1.5f, 1.5f, 3.0f / 18, 4.2f, ranges, {0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5}));
    view.setScene(&scene);
    view.resize(800, 600);
    view.show();
    // The fit depends on the viewport's size, so the window has to be laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, 5000));
    view.fit();
    fitted = zoom(view);
  }

  void wheel(const QPoint& at, const QPoint& angleDelta) {
    // Only the angle delta is filled in and the pixel delta stays null, as with an ordinary mouse
    // wheel, where one notch is 120.
    QWheelEvent event(QPointF(at), QPointF(view.viewport()->mapToGlobal(at)), QPoint(), angleDelta,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
  }

  Scene scene;
  View view;
  qreal fitted = 0;
};

TEST_F(LaserViewTest, ForwardIsUpAndLeftIsLeft) {
  view.resetMatrix();
  EXPECT_EQ(view.transform().map(QPointF(100, 0)), QPointF(0, -100));
  EXPECT_EQ(view.transform().map(QPointF(0, 100)), QPointF(-100, 0));
  EXPECT_EQ(view.transformationAnchor(), QGraphicsView::NoAnchor);
  EXPECT_EQ(view.resizeAnchor(), QGraphicsView::NoAnchor);
}

TEST_F(LaserViewTest, WheelZoomsAboutThePointer) {
  const QPoint at(430, 280);
  wheel(at, QPoint(0, 120));
  const QPointF before = view.mapToScene(at);
  EXPECT_NEAR(zoom(view), fitted * 1.25, 1e-9);
  wheel(at, QPoint(0, 120));
  EXPECT_NEAR(zoom(view), fitted * 1.25 * 1.25, 1e-9);
  const QPointF after = view.mapToScene(at);
  // Dividing by the zoom turns two screen pixels into scene units; the point under the pointer may
  // drift by less than that.
  EXPECT_LT(QLineF(before, after).length(), 2.0 / zoom(view));
  wheel(at, QPoint(0, -120));
  EXPECT_NEAR(zoom(view), fitted * 1.25, 1e-9);
  // A purely horizontal wheel movement must not zoom.
  wheel(at, QPoint(120, 0));
  EXPECT_NEAR(zoom(view), fitted * 1.25, 1e-9);
}

TEST_F(LaserViewTest, ClicksZoomAndTheMiddleButtonFits) {
  QWidget* port = view.viewport();
  QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
  EXPECT_NEAR(zoom(view), fitted * 1.25, 1e-9);
  QTest::mouseClick(port, Qt::RightButton, Qt::NoModifier, QPoint(400, 300));
  QTest::mouseClick(port, Qt::RightButton, Qt::NoModifier, QPoint(400, 300));
  // One step in and two steps out: 1.25 / 1.25 / 1.25 = 0.8.
  EXPECT_NEAR(zoom(view), fitted * 0.8, 1e-9);
  QTest::mouseClick(port, Qt::MiddleButton, Qt::NoModifier, QPoint(400, 300));
  EXPECT_NEAR(zoom(view), fitted, 1e-9);
  // Both buttons together do nothing.
  QMouseEvent pressLeft(QEvent::MouseButtonPress, QPointF(400, 300), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
  QMouseEvent pressRight(QEvent::MouseButtonPress, QPointF(400, 300), Qt::RightButton,
                         Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
  // A release event lists the buttons still held afterwards, so this one carries just the right
  // button and the last one none. The events are built by hand because mouseClick presses and
  // releases a single button.
  QMouseEvent releaseLeft(QEvent::MouseButtonRelease, QPointF(400, 300), Qt::LeftButton, Qt::RightButton,
                          Qt::NoModifier);
  QMouseEvent releaseRight(QEvent::MouseButtonRelease, QPointF(400, 300), Qt::RightButton, Qt::NoButton,
                           Qt::NoModifier);
  for (QMouseEvent* event : {&pressLeft, &pressRight, &releaseLeft, &releaseRight}) {
    QApplication::sendEvent(port, event);
  }
  EXPECT_NEAR(zoom(view), fitted, 1e-9);
}

TEST_F(LaserViewTest, DotsAreDrawnYellowForGlare) {
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
  // RGB32 pixels read back as opaque values, which makes them comparable with QColor::rgb().
  const QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int yellow = 0;
  int background = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      yellow += image.pixel(x, y) == QColor(Qt::yellow).rgb() ? 1 : 0;
      background += image.pixel(x, y) == QColor(215, 215, 215).rgb() ? 1 : 0;
    }
  }
  EXPECT_GT(yellow, 0);
  EXPECT_GT(background, image.width() * image.height() / 4);
  // Forward is up: the scanner's origin is in the view, the dots lie above it.
  const QPoint origin = view.mapFromScene(QPointF(0, 0));
  // Dot 9 is the beam at angle 0, so it must appear above the origin in nearly the same column.
  const QPoint ahead = view.mapFromScene(scene.dots()[9]->pos());
  EXPECT_LT(ahead.y(), origin.y());
  EXPECT_NEAR(ahead.x(), origin.x(), 2);
  // Saving does not create directories, so the target has to exist first.
  QDir().mkpath(QStringLiteral(TYK_QT_TEST_ARTEFACTS));
  EXPECT_TRUE(image.save(QStringLiteral(TYK_QT_TEST_ARTEFACTS "/laser_scan_view.png")));
}

} // namespace
