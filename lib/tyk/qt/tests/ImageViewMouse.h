#ifndef TYK_QT_TESTS_IMAGEVIEWMOUSE_H
#define TYK_QT_TESTS_IMAGEVIEWMOUSE_H

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "tyk/qt/gui/widgets/ImageView.h"

namespace tyk {
namespace qt {
namespace tests {

/// The widget position of an image pixel in a view that shows an image.
inline QPoint viewPoint(const gui::widgets::ImageView& view, int x, int y) {
  const QRect r = view.imageRect();
  const QSize s = view.imageSize();
  return QPoint(r.left() + x * r.width() / s.width(), r.top() + y * r.height() / s.height());
}

/// A region drawn by hand: press, a move with the left button held (QTest's own move carries no
/// button), release.
inline void dragRegion(gui::widgets::ImageView* view, const QPoint& from, const QPoint& to) {
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view, &move);
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
}

} // namespace tests
} // namespace qt
} // namespace tyk

#endif
