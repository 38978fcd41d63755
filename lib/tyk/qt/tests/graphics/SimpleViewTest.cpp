/*
 * Checks on a shown view that a left click doubles the zoom and centres on the clicked point, a
 * right click halves it and a middle click leaves it alone.
 */
#include <QGraphicsScene>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

#include "tyk/qt/graphics/SimpleView.h"

using tyk::qt::graphics::SimpleView;

namespace {

TEST(SimpleViewTest, ClicksZoomAndCentreOnThePoint) {
  QGraphicsScene scene(-1000, -1000, 2000, 2000);
  SimpleView view;
  view.setScene(&scene);
  view.resize(400, 300);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, 5000));
  const QPoint at(250, 200);
  const auto centre = [&] { return view.mapToScene(view.viewport()->rect().center()); };
  const QPointF c0 = centre();
  const QPointF s0 = view.mapToScene(at);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_DOUBLE_EQ(view.transform().m11(), 2.0);
  // Scaled about the centre, the point under the pointer is then brought to the centre.
  const QPointF expected = c0 + (s0 - c0) / 2;
  // Scrolling goes in whole pixels, hence the tolerance.
  EXPECT_NEAR(centre().x(), expected.x(), 1.0);
  EXPECT_NEAR(centre().y(), expected.y(), 1.0);
  QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, at);
  EXPECT_DOUBLE_EQ(view.transform().m11(), 1.0);
  QTest::mouseClick(view.viewport(), Qt::MiddleButton, Qt::NoModifier, at);
  EXPECT_DOUBLE_EQ(view.transform().m11(), 1.0);
}

} // namespace
