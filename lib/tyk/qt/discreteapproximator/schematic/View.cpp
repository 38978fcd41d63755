/*
 * Shows the scene without scrolling and tells it the visible size on each resize, from which the
 * scene derives its scales. A right click opens a menu for the dot under the pointer, or one that
 * can also insert a point at the clicked place.
 */
#include "tyk/qt/discreteapproximator/schematic/View.h"

#include <QMouseEvent>
#include <QResizeEvent>

#include "tyk/qt/discreteapproximator/ContextMenu.h"
#include "tyk/qt/discreteapproximator/schematic/Model.h"
#include "tyk/qt/discreteapproximator/schematic/Point.h"

namespace tyk {
namespace qt {
namespace discreteapproximator {
namespace schematic {

// Leaves at least 100 x 100 for the curve inside the margins, which makes the minimum 200 x 170.
View::View(Model* scene, QWidget* parent) : QGraphicsView(scene, parent), _scene(scene) {
  setMinimumSize(Model::_leftMargin + Model::_rightMargin + 100,
                 Model::_topMargin + Model::_bottomMargin + 100);
  // The scene is exactly as large as the visible area, so it never scrolls.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setRenderHint(QPainter::Antialiasing);
}

void View::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  _scene->setViewSize(QSizeF(viewport()->size()));
}

void View::mousePressEvent(QMouseEvent* event) {
  // Runs first, so the dot under the pointer has handled the press, and is selected, before the
  // menu blocks in exec.
  QGraphicsView::mousePressEvent(event);
  _pressScenePos = mapToScene(event->pos());
  if (event->button() != Qt::RightButton) {
    return;
  }
  int row = -1;
  // Items come topmost first. The walk up the parents lets a hit on a dot's coordinate text count
  // as a hit on the dot; -1 means no dot was found.
  for (QGraphicsItem* item : items(event->pos())) {
    for (QGraphicsItem* i = item; i; i = i->parentItem()) {
      if (Point* dot = dynamic_cast<Point*>(i)) {
        row = dot->row();
        break;
      }
    }
    if (row >= 0) {
      break;
    }
  }
  ContextMenu menu(row, _scene->model(), this);
  if (row == -1) {
    menu.addAction(tr("Insert point"), this, &View::on_insertPoint);
    menu.addSeparator();
  }
  menu.init();
  menu.exec(viewport()->mapToGlobal(event->pos()));
}

void View::on_insertPoint() { _scene->insertPoint(_pressScenePos); }

} // namespace schematic
} // namespace discreteapproximator
} // namespace qt
} // namespace tyk
