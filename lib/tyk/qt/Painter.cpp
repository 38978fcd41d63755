/*
 * Draws a line and an arrowhead that grows with the pen width.
 */
#include "tyk/qt/Painter.h"

#include <cmath>

namespace tyk {
namespace qt {

void Painter::drawArrow(const QLineF& line) {
  const QPointF p2 = line.p2();
  QPointF d = p2 - line.p1();
  const qreal length = std::sqrt(d.x() * d.x() + d.y() * d.y());
  drawLine(line);
  // Written as a negation so that a NaN length returns too.
  if (!(length > 0.0) || !std::isfinite(length)) {
    return;
  }
  const qreal s = pen().widthF() + 1.0;
  d = d * (s / length);
  // With pen width 1, a line from (0, 0) to (20, 0) gives d = (2, 0) and strokes ending at (6, 8)
  // and (6, -8).
  const QPointF n(d.y(), -d.x());
  drawLine(QLineF(p2, p2 - 7.0 * d - 4.0 * n));
  drawLine(QLineF(p2, p2 - 7.0 * d + 4.0 * n));
}

} // namespace qt
} // namespace tyk
