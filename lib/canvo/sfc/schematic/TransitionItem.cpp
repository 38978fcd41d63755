#include "canvo/sfc/schematic/TransitionItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QTextDocument>

#include "canvo/sfc/schematic/AlternativeBranchCloseItem.h"
#include "canvo/sfc/schematic/AlternativeBranchOpenItem.h"
#include "canvo/sfc/schematic/Model.h"
#include "canvo/sfc/schematic/ParallelBranchCloseItem.h"
#include "canvo/sfc/schematic/StepItem.h"
#include "canvo/sfc/schematic/TransitionItemEditor.h"

namespace canvo {
namespace sfc {
namespace schematic {

using namespace sfc::model;

namespace {
const double W = StepItem::width;
const double H = ModelItem::cellHeight;
// The condition's room up to a step in the next column (its box starts at the column's edge),
// and what a free row to the right gives it.
const double ShortRoom = ModelItem::cellWidth - (10 + W / 2) - 4;
const double FreeRoom = 4 * ModelItem::cellWidth;
} // namespace

double TransitionItem::editorWidth(double room) const {
  // The editor shortens its text to its width less 4, measured with the document's margins on
  // both sides; the left margin lies inside the room.
  const double margin = _editor->document()->documentMargin();
  return room + margin + 4;
}

double TransitionItem::conditionRoom() const {
  const int ownRow = row();
  const int ownCol = col();
  int nearest = -1;
  bool nearestIsTransition = false;
  for (ModelItem* const other : _scene->modelItems()) {
    if (other == this || other->row() != ownRow || other->col() <= ownCol) {
      continue;
    }
    if (nearest < 0 || other->col() < nearest) {
      nearest = other->col();
      nearestIsTransition = dynamic_cast<TransitionItem*>(other) != nullptr;
    }
  }
  if (nearest < 0) {
    return FreeRoom;
  }
  // A transition's line runs through the middle of its column; anything else fills the column.
  return ShortRoom + (nearest - ownCol - 1) * ModelItem::cellWidth + (nearestIsTransition ? W / 2 - 5 : 0);
}

TransitionItem::TransitionItem(Model* scene, const ModelIndex& index)
    : ModelItem(scene, index, QRectF((W - 10) / 2, 0, 10, H)), _x1(W / 2), _y1(0), _x2(W / 2), _y2(H) {
  _editor = new TransitionItemEditor(scene, this);
  _editor->setPos(10 + W / 2, H / 2 - 7);
  _editor->setTextWidth(editorWidth(ShortRoom));
  setConditionColour(chartData(ConditionValidRole).toBool());
  setToolTip(plainToolTip(_editor->toPlainText()));
  _editor->setToolTip(plainToolTip(_editor->toPlainText()));
}

TransitionItemEditor* TransitionItem::editor() const { return _editor.data(); }

TransitionItem::~TransitionItem() {
  // An editor lifted out for an edit is no child of the item now, but goes with it all the same.
  if (_editor && _editor->parentItem() != this) {
    delete _editor.data();
  }
}

void TransitionItem::setConditionColour(bool valid) {
  _editor->setDefaultTextColor(valid ? Qt::black : Qt::red);
}

void TransitionItem::dataChanged(const QVariant& value, int role) {
  switch (role) {
  case ConditionRole:
    _editor->setPlainText(value.toString());
    setToolTip(plainToolTip(value.toString()));
    _editor->setToolTip(plainToolTip(value.toString()));
    break;
  case ConditionValidRole:
    setConditionColour(value.toBool());
    break;
  case LayoutChangedRole:
    updateLayout();
    break;
  default:
    break;
  }
  ModelItem::dataChanged(value, role);
}

void TransitionItem::updateLayout() {
  const QVariantList parents = chartData(ParentsRole).toList();
  if (parents.isEmpty()) {
    update();
    return;
  }
  const ModelIndex parent = ModelIndex::fromUnsignedInt(parents.first().toUInt());
  const int parentType = _scene->data(parent, ItemTypeRole).toInt();
  const int parentCol = _scene->data(parent, ColumnRole).toInt();
  _x1 = W / 2;
  _y1 = 0;
  _x2 = W / 2;
  _y2 = H;
  const QVariantList children = chartData(ChildrenRole).toList();
  if (!children.isEmpty()) {
    const int ownCol = col();
    const int ownRow = row();
    const ModelIndex child = ModelIndex::fromUnsignedInt(children.first().toUInt());
    const int childType = _scene->data(child, ItemTypeRole).toInt();
    const int childCol = _scene->data(child, ColumnRole).toInt();
    const int childRow = _scene->data(child, RowRole).toInt();
    if (parentType == sfc::model::ModelItem::ParallelBranchClose && parentCol == ownCol) {
      _y1 = ParallelBranchCloseItem::py;
    }
    if (parentType == sfc::model::ModelItem::AlternativeBranchOpen && parentCol != ownCol) {
      _y1 = AlternativeBranchOpenItem::py;
    }
    if (childType == sfc::model::ModelItem::AlternativeBranchClose) {
      _y2 = childCol == ownCol ? H * (childRow - ownRow + 1)
                               : H * (childRow - ownRow) + AlternativeBranchCloseItem::py;
    }
  }
  prepareGeometryChange();
  _rect.setHeight(_y2);
  fitCondition();
  update();
}

void TransitionItem::fitCondition() {
  // The whole condition where the row has room for it; the tool tip shows it where not. An
  // editor lifted out for an edit shows its whole text anyway.
  if (_editor && _editor->parentItem() == this) {
    _editor->setTextWidth(editorWidth(conditionRoom()));
  }
}

void TransitionItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
  QPen pen = painter->pen();
  pen.setColor(Qt::black);
  painter->setPen(pen);
  painter->drawLine(QLineF(_x1, _y1, _x2, _y2));
  painter->drawLine(QLineF(W / 2 - 5, H / 2, W / 2 + 5, H / 2));
  ModelItem::paint(painter, option, widget);
}

QRectF TransitionItem::boundingRect() const { return penBoundingRect(); }

QPainterPath TransitionItem::shape() const {
  QPainterPath path;
  path.addRect(W / 2 - 7, H / 2 - 2, 15, 5);
  return path;
}

void TransitionItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    _editor->setFocus(Qt::OtherFocusReason);
  }
  ModelItem::mousePressEvent(event);
}

} // namespace schematic
} // namespace sfc
} // namespace canvo
