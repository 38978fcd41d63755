#include "canvo/sdf/unitdialog/ActorView.h"

#include <typeinfo>

#include <QGraphicsTextItem>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/NameItem.h"
#include "canvo/sdf/schematic/ValueItem.h"

namespace canvo {
namespace sdf {
namespace unitdialog {

namespace {

const qreal Margin = 40;
const int ExtraHeight = 20;

bool isLabel(const QGraphicsItem* item) {
  return typeid(*item) == typeid(schematic::NameItem) || typeid(*item) == typeid(QGraphicsTextItem);
}

} // namespace

ActorView::ActorView(schematic::ActorItem* actor, schematic::Model* scene, QWidget* parent)
    : QGraphicsView(scene, parent), _actor(actor) {
  Q_ASSERT(actor);
  for (schematic::ValueItem* label : actor->valueItems()) {
    _valueItems.append(label);
  }
  setInteractive(false);
  // Every paint passes through drawItems, which leaves out the rest of the diagram.
  setOptimizationFlag(QGraphicsView::IndirectPainting, true);
  setAlignment(Qt::AlignCenter);
  setFrameShape(QFrame::NoFrame);
  setBackgroundRole(QPalette::Window);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  adjustSceneRect();
  connect(actor, &schematic::ActorItem::leftMouseButtonToggled, this, &ActorView::on_actor_leftMouseButtonToggled);
  connect(actor, &schematic::ActorItem::layoutChanged, this, &ActorView::adjustSceneRect);
  // The scene item goes with its block; the preview then shows nothing until its dialog closes.
  connect(actor, &QObject::destroyed, this, [this] {
    _actor = nullptr;
    _valueItems.clear();
  });
}

bool ActorView::toDraw(QGraphicsItem* item) const {
  if (!_actor || !item || isLabel(item)) {
    return false;
  }
  if (_valueItems.contains(item)) {
    return true;
  }
  // Descendants of a name label (its editor's parts) belong to the label.
  for (QGraphicsItem* step = item; step; step = step->parentItem()) {
    if (step == _actor) {
      return true;
    }
    if (isLabel(step)) {
      return false;
    }
  }
  return false;
}

void ActorView::drawItems(QPainter* painter, int numItems, QGraphicsItem* items[],
                          const QStyleOptionGraphicsItem options[]) {
  adjustSceneRect();
  // Each kept item paints alone: the scene's own drawItems would paint the whole tree of an
  // item's top-level block, name and device labels included. The items come bottom first.
  for (int i = 0; i < numItems; ++i) {
    QGraphicsItem* const item = items[i];
    if (!toDraw(item) || item->flags() & QGraphicsItem::ItemHasNoContents) {
      continue;
    }
    painter->save();
    painter->setTransform(item->sceneTransform(), true);
    painter->setOpacity(item->effectiveOpacity());
    item->paint(painter, &options[i], viewport());
    painter->restore();
  }
}

void ActorView::mousePressEvent(QMouseEvent* event) {
  // Presses fall through to the dock and its context menu.
  event->ignore();
}

void ActorView::adjustSceneRect() {
  if (!_actor) {
    return;
  }
  QRectF rect = _actor->boundingRect();
  rect.setWidth(rect.width() + Margin);
  rect.setLeft(rect.left() - Margin);
  rect.translate(_actor->pos());
  setSceneRect(rect);
  const int oldHeight = height();
  setFixedHeight(int(rect.height()) + ExtraHeight);
  setFixedWidth(int(rect.width()));
  const int delta = height() - oldHeight;
  if (delta != 0) {
    emit heightChanged(delta);
  }
}

void ActorView::on_actor_leftMouseButtonToggled(bool pressed) {
  // No repaint while the block is dragged or resized in the diagram.
  setUpdatesEnabled(!pressed);
  adjustSceneRect();
}

} // namespace unitdialog
} // namespace sdf
} // namespace canvo
