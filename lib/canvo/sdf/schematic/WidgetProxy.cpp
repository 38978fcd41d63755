/*
 * Embeds a widget in the scene, lets its size be fixed within the limits it arrived with, and
 * leaves right clicks to the items around it.
 */
#include "canvo/sdf/schematic/WidgetProxy.h"

#include <QGraphicsSceneMouseEvent>
#include <QWidget>

namespace canvo {
namespace sdf {
namespace schematic {

WidgetProxy::WidgetProxy(QGraphicsItem* parent) : QGraphicsProxyWidget(parent) {}

void WidgetProxy::setWidget(QWidget* widget) {
  // The limits are taken once, from the first widget: setFixedSize() overwrites the widget's own
  // minimum and maximum, which could then no longer bound a later size.
  if (widget && !_minimumSize.isValid()) {
    _minimumSize = widget->minimumSize();
    _maximumSize = widget->maximumSize();
  }
  QGraphicsProxyWidget::setWidget(widget);
}

bool WidgetProxy::setFixedSize(const QSize& size) {
  QWidget* const embedded = widget();
  if (!embedded) {
    return false;
  }
  // An invalid size skips the limits and stands for the widget's size hint.
  if (size.isValid() &&
      (size.width() < _minimumSize.width() || size.height() < _minimumSize.height() ||
       size.width() > _maximumSize.width() || size.height() > _maximumSize.height())) {
    return false;
  }
  // Taking the widget out and embedding it again makes the proxy adopt its new size and limits.
  // The base method does not delete the released widget.
  QGraphicsProxyWidget::setWidget(nullptr);
  embedded->setFixedSize(size.isValid() ? size : embedded->sizeHint());
  QGraphicsProxyWidget::setWidget(embedded);
  return true;
}

void WidgetProxy::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    if (parentItem()) {
      parentItem()->setSelected(true);
    }
    // Ignoring the press keeps it from the widget and lets the items below receive it.
    event->ignore();
    return;
  }
  QGraphicsProxyWidget::mousePressEvent(event);
}

void WidgetProxy::mouseMoveEvent(QGraphicsSceneMouseEvent* event) { QGraphicsProxyWidget::mouseMoveEvent(event); }
void WidgetProxy::focusInEvent(QFocusEvent* event) { QGraphicsProxyWidget::focusInEvent(event); }
void WidgetProxy::focusOutEvent(QFocusEvent* event) { QGraphicsProxyWidget::focusOutEvent(event); }
void WidgetProxy::keyPressEvent(QKeyEvent* event) { QGraphicsProxyWidget::keyPressEvent(event); }

} // namespace schematic
} // namespace sdf
} // namespace canvo
