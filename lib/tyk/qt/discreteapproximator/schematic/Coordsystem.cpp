/*
 * Draws a plot's frame: two axes with arrows and captions, dashed lines at the maxima and four
 * limit labels. Child items do the drawing, so the work here is to size and place them.
 * setSceneRect supplies the geometry and setMinMax the label texts; both end by placing the labels
 * and refreshing the cached bounding rectangle. Fonts are fitted before items are placed, since
 * positions depend on the text size.
 */
#include "tyk/qt/discreteapproximator/schematic/Coordsystem.h"

#include <QBrush>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

#include <algorithm>

#include "tyk/qt/discreteapproximator/schematic/Model.h"
#include "tyk/qt/translation/NumberFormat.h"

namespace tyk {
namespace qt {
namespace discreteapproximator {
namespace schematic {

namespace {

const double kLeft = Model::_leftMargin;
const double kRight = Model::_rightMargin;
const double kTop = Model::_topMargin;
const double kBottom = Model::_bottomMargin;

QGraphicsLineItem* line(QGraphicsItem* parent, const QPen& pen) {
  QGraphicsLineItem* item = new QGraphicsLineItem(parent);
  item->setPen(pen);
  return item;
}

QGraphicsPolygonItem* arrow(QGraphicsItem* parent, const QPolygonF& shape) {
  QGraphicsPolygonItem* item = new QGraphicsPolygonItem(shape, parent);
  item->setPen(QPen(Qt::black));
  item->setBrush(Qt::black);
  return item;
}

} // namespace

Coordsystem::Coordsystem() {
  setZValue(10);
  const QPen axisPen(QBrush(Qt::black), 3, Qt::SolidLine);
  QPen maxPen(QBrush(Qt::darkGray), 0, Qt::DashLine);
  // A cosmetic pen keeps its width on screen however the view is scaled.
  maxPen.setCosmetic(true);
  _xAxis = line(this, axisPen);
  _yAxis = line(this, axisPen);
  _xMaxLine = line(this, maxPen);
  _yMaxLine = line(this, maxPen);
  // Both arrows have the middle of their base at their own origin, so setting their position to
  // the end of an axis puts the tip 6 units beyond it.
  _xArrow = arrow(this, QPolygonF({QPointF(0, -6), QPointF(0, 6), QPointF(6, 0)}));
  _yArrow = arrow(this, QPolygonF({QPointF(-6, 0), QPointF(6, 0), QPointF(0, -6)}));
  _xCaption = new QGraphicsSimpleTextItem(QStringLiteral("x"), this);
  _yCaption = new QGraphicsSimpleTextItem(QStringLiteral("y"), this);
  // The unshrunk font is kept so that fitting can start from full size again when the text gets
  // shorter or the scene wider.
  _xCaptionFont = _xCaption->font();
  // The index order is xmin, xmax, ymin, ymax, here and wherever labels or masks are used. A white
  // mask sits above the axis lines but below the labels, which keeps the numbers readable.
  for (int i = 0; i < 4; ++i) {
    _masks[i] = new QGraphicsRectItem(this);
    _masks[i]->setPen(Qt::NoPen);
    _masks[i]->setBrush(Qt::white);
    _masks[i]->setZValue(5);
    _labels[i] = new QGraphicsSimpleTextItem(this);
    _labels[i]->setZValue(10);
  }
  _labelFont = _labels[0]->font();
  updateBoundingRect();
}

QRectF Coordsystem::boundingRect() const { return _boundingRect; }

// Empty because the child items paint themselves.
void Coordsystem::paint(QPainter* /*painter*/, const QStyleOptionGraphicsItem* /*option*/,
                        QWidget* /*widget*/) {}

// Only the width and height are used, so the layout assumes a scene that starts at (0, 0). Scene y
// grows downwards, which puts the x axis at h - kBottom and the top of the plot at kTop.
void Coordsystem::setSceneRect(const QRectF& rect) {
  _sceneRect = rect;
  const double w = rect.width();
  const double h = rect.height();
  _xAxis->setLine(kLeft - 5, h - kBottom, w - kRight + 10, h - kBottom);
  _yAxis->setLine(kLeft, kTop - 10, kLeft, h - kBottom + 5);
  _xMaxLine->setLine(w - kRight, h - kBottom + 3, w - kRight, kTop);
  _yMaxLine->setLine(kLeft - 3, kTop, w - kRight, kTop);
  _xArrow->setPos(w - kRight + 10, h - kBottom);
  _yArrow->setPos(kLeft, kTop - 10);
  fitXCaption();
  placeCaptions();
  updateLabelPos();
}

void Coordsystem::placeCaptions() {
  const double w = _sceneRect.width();
  const double h = _sceneRect.height();
  const QRectF x = _xCaption->boundingRect();
  const QRectF y = _yCaption->boundingRect();
  _xCaption->setPos(w - kRight + 10, h - kBottom - x.height() - 6);
  _yCaption->setPos(kLeft - y.width() / 2, kTop - 18 - y.height());
}

void Coordsystem::setMinMax(double xmin, double xmax, double ymin, double ymax) {
  const double values[4] = {xmin, xmax, ymin, ymax};
  for (int i = 0; i < 4; ++i) {
    _labels[i]->setText(tyk::qt::translation::NumberFormat::toText(values[i], 'g', 4));
  }
  fitYLabels();
  updateLabelPos();
}

// Shrinks the caption in steps of one point until it ends at least 2 units before the right edge
// or the font gets down to 1 point. Before the scene has a width there is nothing to fit into, and
// the full size stays.
void Coordsystem::fitXCaption() {
  QFont font = _xCaptionFont;
  _xCaption->setFont(font);
  if (_sceneRect.width() <= 0) {
    return;
  }
  // The same left edge as in placeCaptions; the two must change together.
  const double left = _sceneRect.width() - kRight + 10;
  while (left + _xCaption->boundingRect().width() + 2 > _sceneRect.width() && font.pointSizeF() > 1) {
    font.setPointSizeF(font.pointSizeF() - 1);
    _xCaption->setFont(font);
  }
}

// Both y labels share one font size, set by the wider of them, so that they look alike.
void Coordsystem::fitYLabels() {
  QFont font = _labelFont;
  // Room left of the axis and its 8 px gap, so that no label leaves the scene at x = 0.
  const double room = kLeft - 8 - 1;
  auto widest = [this] {
    return std::max(_labels[2]->boundingRect().width(), _labels[3]->boundingRect().width());
  };
  _labels[2]->setFont(font);
  _labels[3]->setFont(font);
  while (widest() > room && font.pointSizeF() > 1) {
    // The lower bound keeps the size valid: 1.5 goes to 1, not to 0.5.
    font.setPointSizeF(std::max(1.0, font.pointSizeF() - 1));
    _labels[2]->setFont(font);
    _labels[3]->setFont(font);
  }
}

void Coordsystem::setXAxisText(const QString& text) {
  _xCaption->setText(text);
  fitXCaption();
  placeCaptions();
  updateBoundingRect();
}

void Coordsystem::setYAxisText(const QString& text) {
  _yCaption->setText(text);
  placeCaptions();
  updateBoundingRect();
}

void Coordsystem::updateLabelPos() {
  const double w = _sceneRect.width();
  const double h = _sceneRect.height();
  const QSizeF xmin = _labels[0]->boundingRect().size();
  const QSizeF xmax = _labels[1]->boundingRect().size();
  const QSizeF ymin = _labels[2]->boundingRect().size();
  const QSizeF ymax = _labels[3]->boundingRect().size();
  // The x labels are centred under the ends of their axis; the y labels end 8 units left of
  // theirs, so longer numbers grow to the left.
  _labels[0]->setPos(kLeft - xmin.width() / 2, h - kBottom + 8);
  _labels[1]->setPos(w - kRight - xmax.width() / 2, h - kBottom + 8);
  _labels[2]->setPos(kLeft - 8 - ymin.width(), h - kBottom - ymin.height() / 2);
  _labels[3]->setPos(kLeft - 8 - ymax.width(), kTop - ymax.height() / 2);
  for (int i = 0; i < 4; ++i) {
    QRectF mask = _labels[i]->boundingRect();
    if (i >= 2) {
      // Moves only the left edge: a label reaching from 0 to 30 gets a mask from -100 to 30, which
      // also covers the margin beside it.
      mask.setLeft(-100);
    }
    _masks[i]->setRect(mask);
    _masks[i]->setPos(_labels[i]->pos());
  }
  updateBoundingRect();
}

void Coordsystem::updateBoundingRect() {
  // Qt needs this call before the bounding rectangle changes; otherwise the scene's index goes
  // stale and old areas may not be repainted.
  prepareGeometryChange();
  _boundingRect = childrenBoundingRect();
}

const QGraphicsSimpleTextItem* Coordsystem::xCaption() const { return _xCaption; }

// The index must lie between 0 and 3 and is not checked.
const QGraphicsSimpleTextItem* Coordsystem::label(int i) const { return _labels[i]; }

} // namespace schematic
} // namespace discreteapproximator
} // namespace qt
} // namespace tyk
