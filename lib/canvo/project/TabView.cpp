#include "canvo/project/TabView.h"

#include <QCursor>
#include <QGraphicsView>
#include <QPixmap>

namespace canvo {
namespace project {

TabView::TabView(View* view) : QMainWindow(nullptr, Qt::WindowFlags()), _view(view) {}

void TabView::applyMagnifier(QGraphicsView* graphicsView, bool enabled) {
  if (!graphicsView) {
    return;
  }
  if (enabled) {
    // Hot spot (-1, -1): the centre of the picture.
    graphicsView->viewport()->setCursor(QCursor(QPixmap(QStringLiteral(":/canvo_lib/icons/magnifier24.png")), -1, -1));
  } else {
    graphicsView->viewport()->unsetCursor();
  }
}

} // namespace project
} // namespace canvo
