/*
 * Shows a framed text of the diagram and carries its changes both ways. Position and text arrive
 * from the model through dataChanged(), which also moves the router's obstacle to the new
 * rectangle; an edited text leaves through setValue() as an undoable action. The mouse handlers
 * serve two modes chosen by _active: after a double click events go to the text editor, otherwise
 * a left press starts a temporary move that the release turns into a real one.
 */
#include "canvo/sdf/schematic/TextItem.h"

#include <QFont>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>

#include "canvo/Actions.h"
#include "canvo/Grid.h"
#include "canvo/sdf/model/actions/SetData.h"
#include "canvo/sdf/schematic/Model.h"
#include "tessil/Log.h"

namespace canvo {
namespace sdf {
namespace schematic {

using namespace canvo::sdf::model;

TextItem::TextItem(Model* scene, ModelItem* parent, const ModelIndex& index, const QString& text)
    : graphics::LineEdit(nullptr, text), ModelItem(scene, parent, index) {
  setFlag(QGraphicsItem::ItemIsSelectable);
  setFlag(QGraphicsItem::ItemIsMovable);
  setLinebreakEnabled(true);
  QFont smaller = font();
  smaller.setPixelSize(11);
  setFont(smaller);
}

TextItem::~TextItem() {
  if (_obstacle && _scene && _scene->router()) {
    _scene->router()->deleteShape(_obstacle);
  }
}

void TextItem::dataChanged(const QVariant& value, DataRole role) {
  if (role == PositionRole) {
    setPos(value.toPointF());
    updateShape();
  } else if (role == TextRole) {
    setPlainText(value.toString());
    updateShape();
  }
}

void TextItem::updateShape() {
  if (!_scene || !_scene->router()) {
    return;
  }
  // The obstacle is made on the first call and moved afterwards, so the router holds one shape for
  // the item, which the destructor takes out again.
  const QRectF r = QGraphicsTextItem::boundingRect().translated(pos());
  const routing::Rectangle rect(routing::Point(r.left(), r.top()), routing::Point(r.right(), r.bottom()));
  if (!_obstacle) {
    _obstacle = _scene->router()->addShape(rect, 0);
  } else {
    _scene->router()->moveShape(_obstacle, rect, false);
  }
}

void TextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
  graphics::LineEdit::paint(painter, option, widget);
  if (isEditing()) {
    return;
  }
  painter->setPen(isSelected() ? Qt::red : Qt::black);
  painter->setBrush(Qt::NoBrush);
  // The right and bottom edges are drawn one unit further in, which keeps the frame within the
  // bounding rectangle that is repainted.
  painter->drawRect(boundingRect().adjusted(0, 0, -1, -1));
}

bool TextItem::acceptableValue() const { return !toPlainText().isEmpty(); }

void TextItem::notifyValueRejected() const { tessil::Log::singleton() << "String is empty." << '\n'; }

void TextItem::setValue() {
  // The diagram may have become locked during editing; the typed text is then dropped for the
  // stored one.
  if (_scene->isLocked()) {
    restoreValue();
    return;
  }
  const model::ModelPtr editor = _scene->model();
  // Both texts go into one arg() call. With two chained calls, an old text such as "5%2" would
  // have its own "%2" replaced by the new text.
  const QString text =
      tr("Change text from \"%1\" to \"%2\".").arg(_scene->data(_index, TextRole).toString(), toPlainText());
  editor->pushUndoAction(new actions::SetData(editor.get(), editor->item(_index), toPlainText(), TextRole, text));
}

void TextItem::focusInEvent(QFocusEvent* event) {
  if (_scene->isLocked()) {
    clearFocus();
    return;
  }
  graphics::LineEdit::focusInEvent(event);
}

void TextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  graphics::LineEdit::mouseDoubleClickEvent(event);
  _active = true;
}

void TextItem::focusOutEvent(QFocusEvent* event) {
  graphics::LineEdit::focusOutEvent(event);
  _active = false;
}

void TextItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    if (_active) {
      QGraphicsTextItem::mousePressEvent(event);
      return;
    }
    _pressPos = event->pos();
    _pressScenePos = event->scenePos();
    _pressed = true;
    _scene->startTemporaryMove();
    event->accept();
  } else if (event->button() == Qt::RightButton) {
    event->accept();
  } else {
    event->ignore();
  }
}

void TextItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  if (_pressed) {
    // The event's position is relative to the item, which itself moves during the drag, so the
    // difference is only the distance still to go. Once the item has gone from 100 to 110, a
    // pointer 12 from the start yields 2.
    _scene->performTemporaryMove(event->pos() - _pressPos);
  } else if (_active) {
    QGraphicsTextItem::mouseMoveEvent(event);
  }
}

void TextItem::performTemporaryMove(const QPointF& delta) {
  setPos(onGrid(pos() + delta, _scene->data(GridSizeRole).toDouble()));
}

void TextItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QGraphicsItem::mouseReleaseEvent(event);
    return;
  }
  if (_active) {
    QGraphicsTextItem::mouseReleaseEvent(event);
    return;
  }
  // Scene positions are compared because the item position of the pointer changes as the item
  // moves under it.
  if (event->scenePos() != _pressScenePos) {
    const double g = _scene->data(GridSizeRole).toDouble();
    QPointF d = event->pos() - _pressPos;
    // A remainder below one grid step in both directions is dropped and the item keeps its snapped
    // place: with a grid of 10, (3, -4) becomes (0, 0), while (12, 3) is kept whole.
    if (qAbs(d.x()) < g && qAbs(d.y()) < g) {
      d = QPointF();
    }
    _scene->move(_index, pos() + d, false);
  }
  _pressed = false;
  // Ends the temporary move begun by the press, also after a plain click that moved nothing.
  _scene->finishTemporaryMove();
}

void TextItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
  Actions* const actions = Actions::singleton();
  QMenu menu;
  // The menu only refers to these shared actions and does not own them, so they outlive it.
  menu.addAction(&actions->cutAction);
  menu.addAction(&actions->copyAction);
  menu.addAction(&actions->removeAction);
  event->accept();
  menu.exec(event->screenPos());
}

} // namespace schematic
} // namespace sdf
} // namespace canvo
