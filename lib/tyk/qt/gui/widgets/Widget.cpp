#include "tyk/qt/gui/widgets/Widget.h"

#include <QPalette>
#include <QWidget>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

void Widget::setDisplayStyle(DisplayStyle style) {
  if (style == _displayStyle) {
    return;
  }
  _displayStyle = style;
  QWidget* widget = dynamic_cast<QWidget*>(this);
  if (!widget) {
    return;
  }
  QPalette palette = widget->palette();
  if (_baseColorPending) {
    // The colour to return to is the one the widget had before the first change.
    _baseColor = palette.color(QPalette::Active, QPalette::Base);
    _baseColorPending = false;
  }
  QColor color = _baseColor;
  if (style == Modified) {
    color = QColor(224, 224, 255);
  } else if (style == Highlighted) {
    color = QColor(128, 255, 128);
  }
  color.setAlpha(255);
  palette.setColor(QPalette::Active, QPalette::Base, color);
  palette.setColor(QPalette::Inactive, QPalette::Base, color);
  widget->setPalette(palette);
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
