/*
 * Paints a boxed value text beside a port's block and keeps it placed. The position is the sum of
 * _actorPos, given through setActorPos(), and _offset, which realign() works out from the block's
 * size, the port's side and channel, the grid and the text width. A new text therefore passes
 * first through adjustBRect(), which measures it, and then through realign(), which uses that
 * width. Hidden labels have an empty box and ignore value changes; setVisible() fetches the text
 * anew.
 */
#include "canvo/sdf/schematic/ValueItem.h"

#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/ConnectorItem.h"
#include "canvo/sdf/schematic/Model.h"

namespace canvo {
namespace sdf {
namespace schematic {

using namespace canvo::sdf::model;

namespace {

/// The label's font: the application's font at 9 pixels, for drawing and measuring alike.
QFont labelFont() {
  QFont font;
  font.setPixelSize(9);
  return font;
}

} // namespace

ValueItem::ValueItem(Model* scene, const ModelIndex& block, const ModelIndex& port)
    : QGraphicsItem(), _scene(scene), _block(block), _port(port) {
  auto* const portItem = dynamic_cast<ConnectorItem*>(scene->item(port));
  Q_ASSERT(portItem);
  _boxHeight = portItem ? static_cast<int>(portItem->height()) : static_cast<int>(ConnectorItem::length);
  _text = scene->data(port, ValueTextRole).toString();
  setToolTip(scene->data(port, ToolTipRole).toString());
  setAcceptHoverEvents(false);
  setZValue(30);
  // The base method is called directly, so nothing is measured yet and the box stays empty until
  // the label is first shown.
  QGraphicsItem::setVisible(false);
}

void ValueItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->setPen(Qt::black);
  painter->setBrush(QBrush(QColor(255, 255, 222), Qt::SolidPattern));
  painter->drawRect(_box.adjusted(0, 0, -1, -1));
  painter->setFont(labelFont());
  painter->drawText(_box, Qt::AlignHCenter | Qt::AlignVCenter, _text);
}

int ValueItem::side() const { return _scene->data(_port, SideRole).toInt(); }

void ValueItem::align(int n) {
  _sideCount = n;
  realign();
}

void ValueItem::realign() {
  auto* const block = dynamic_cast<ActorItem*>(_scene->item(_block));
  auto* const port = dynamic_cast<ConnectorItem*>(_scene->item(_port));
  if (!block || !port) {
    return;
  }
  double w = block->clientRect().width();
  double h = block->clientRect().height();
  if (static_cast<long long>(w) % 2 == 0) {
    w += 1;
  }
  if (static_cast<long long>(h) % 2 == 0) {
    h += 1;
  }
  const double c = port->height();
  const int n = _sideCount;
  const int k = port->channel();
  const double g = _scene->data(GridSizeRole).toDouble();
  switch (side()) {
  case 4:
    _offset = QPointF(2 * k * g, -(_boxHeight + h) / 2);
    break;
  case 8:
    _offset = QPointF(2 * k * g, (_boxHeight + h) / 2);
    break;
  default: {
    // Half of both widths plus a gap of 14 separates the centres. A block 80 wide counts as 81, so
    // with a text width of 39 side 2 gives 60 + 14 = 74, and the other side -74.
    const double x = side() == 2 ? (_textWidth + w) / 2 + 14 : -(_textWidth + w) / 2 - 14;
    // Spreads the rows of a side around the middle in steps of two grid units, for which align()
    // must have given the count. With c = 19, g = 10 and n = 3, channels 0, 1 and 2 get -20, 0 and
    // 20; the last term is an integer division.
    const double y = -c / 2 * (n - 1) + 2 * k * g - (n - 1) / 2;
    _offset = QPointF(x, y);
    break;
  }
  }
  setPos(_actorPos + _offset);
}

void ValueItem::adjustBRect() {
  // Has to come before _box changes, because the scene still needs the old boundingRect() to clear
  // the former area.
  prepareGeometryChange();
  if (!isVisible()) {
    _textWidth = 0;
    _box = QRectF();
    return;
  }
  // A pixel size is the same on every device: the text is measured as paint draws it.
  const QFontMetricsF metrics(labelFont());
  const QRectF needed = metrics.boundingRect(QRectF(0, 0, 1, 1), Qt::AlignHCenter | Qt::AlignVCenter, _text);
  const double g = _scene->data(GridSizeRole).toDouble();
  // Two pixels of room on either side keep the text off the frame.
  const double padding = 4;
  // Finds the smallest number of grid steps, at least 2, whose width less one holds the text and
  // its padding; the grid size must be above zero for the loop to end. With a grid of 10 and a
  // text 23 wide, 19 is less than 27 but 29 is enough, so the box runs from -14 to 14.
  int k = 2;
  while (k * g - 1 < needed.width() + padding) {
    ++k;
  }
  _textWidth = static_cast<int>(k * g - 1);
  const int w = _textWidth;
  const int h = _boxHeight;
  _box = QRectF(QRect(-w / 2, -h / 2, w, h));
}

void ValueItem::setVisible(bool visible) {
  auto* const port = dynamic_cast<ConnectorItem*>(_scene->item(_port));
  const bool shown = visible && port && port->isVisible();
  // The visibility is set first because adjustBRect() asks isVisible() to choose between measuring
  // and emptying the box.
  QGraphicsItem::setVisible(shown);
  if (shown) {
    updateValue(_scene->data(_port, ValueTextRole).toString());
  } else {
    adjustBRect();
  }
}

void ValueItem::setActorPos(const QPointF& position) {
  _actorPos = position;
  setPos(_actorPos + _offset);
}

void ValueItem::updateValue(const QString& text) {
  _text = text;
  adjustBRect();
  realign();
  update();
}

QString ValueItem::truncatedValue(const QString& text) {
  // Longer texts shrink to exactly 10 characters: the 11 of "12345678901" become "1234567...".
  return text.size() <= 10 ? text : text.left(7) + QStringLiteral("...");
}

// The passed value is ignored; the text is read again from the port under ValueTextRole, as the
// role that changed need not be the one displayed.
void ValueItem::dataChanged(const QVariant&, DataRole role) {
  switch (role) {
  case ValueRole:
  case ValueWrittenRole:
    if (isVisible()) {
      updateValue(_scene->data(_port, ValueTextRole).toString());
    }
    break;
  case TranslateRole:
  case TypeNameRole:
    setToolTip(_scene->data(_port, ToolTipRole).toString());
    if (_scene->showToolTips() && isVisible()) {
      updateValue(_scene->data(_port, ValueTextRole).toString());
    }
    break;
  default:
    break;
  }
}

} // namespace schematic
} // namespace sdf
} // namespace canvo
