/*
 * Checks that a polyline item joins the scene given to its constructor and paints just its
 * segments, neither closed nor filled.
 */
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "tyk/qt/graphics/PolylineItem.h"

using tyk::qt::graphics::PolylineItem;

namespace {

TEST(PolylineItemTest, JoinsTheSceneAndDrawsAnOpenPolyline) {
  QGraphicsScene scene(0, 0, 40, 40);
  auto* item = new PolylineItem(QPolygonF({QPointF(5, 5), QPointF(35, 5), QPointF(35, 35)}), nullptr, &scene);
  item->setPen(QPen(Qt::red, 1));
  EXPECT_EQ(item->scene(), &scene);
  // Without a scene argument the item stays outside. The scene owns the other two, so only this
  // one lives on the stack.
  PolylineItem loose;
  EXPECT_EQ(loose.scene(), nullptr);
  auto* empty = new PolylineItem(nullptr, &scene);
  EXPECT_EQ(empty->scene(), &scene);

  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // Equal rectangles map scene units to pixels one to one.
  scene.render(&painter, QRectF(0, 0, 40, 40), QRectF(0, 0, 40, 40));
  painter.end();
  const QRgb red = QColor(Qt::red).rgb();
  EXPECT_EQ(image.pixel(20, 5), red);
  EXPECT_EQ(image.pixel(35, 20), red);
  // No closing segment from (35, 35) back to (5, 5), and no fill.
  EXPECT_NE(image.pixel(20, 20), red);
  EXPECT_NE(image.pixel(30, 12), red);
}

} // namespace
