#ifndef TYK_QT_PAINTER_H
#define TYK_QT_PAINTER_H

#include <QLine>
#include <QLineF>
#include <QPainter>
#include <QPoint>
#include <QPointF>

namespace tyk {
namespace qt {

/// A QPainter that also draws arrows.
class Painter : public QPainter {
public:
  explicit Painter(QPaintDevice* device) : QPainter(device) {}

  /// The line from the start to the end point and a head at the end: two
  /// strokes 7 (w + 1) back along the line and 4 (w + 1) to each side, w being
  /// the pen width. A line of zero length has no direction and gets no head.
  void drawArrow(const QLineF& line);
  void drawArrow(const QLine& line) { drawArrow(QLineF(line)); }
  void drawArrow(const QPointF& p1, const QPointF& p2) { drawArrow(QLineF(p1, p2)); }
  void drawArrow(const QPoint& p1, const QPoint& p2) { drawArrow(QLineF(p1, p2)); }
  void drawArrow(int x1, int y1, int x2, int y2) { drawArrow(QLineF(x1, y1, x2, y2)); }
};

} // namespace qt
} // namespace tyk

#endif
