/*
 * Turns presses into zoom steps that multiply, so left then right restores the scale (2 * 0.5 =
 * 1); scene items get no presses, since the base handler is not called.
 */
#include "tyk/qt/graphics/SimpleView.h"

#include <QMouseEvent>

namespace tyk {
namespace qt {
namespace graphics {

SimpleView::SimpleView(QWidget* parent) : QGraphicsView(parent) {}

void SimpleView::mousePressEvent(QMouseEvent* event) {
  qreal factor = 0.0;
  if (event->button() == Qt::LeftButton) {
    factor = 2.0;
  } else if (event->button() == Qt::RightButton) {
    factor = 0.5;
  } else {
    return;
  }
  scale(factor, factor);
  centerOn(mapToScene(event->pos()));
  event->accept();
}

} // namespace graphics
} // namespace qt
} // namespace tyk
