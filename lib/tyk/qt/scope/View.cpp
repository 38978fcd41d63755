/*
 * Draws up to 16 sampled traces into a cached pixmap and lets the user drag markers, pick channels
 * and change settings from a context menu. addPoint only stores samples. redraw computes the pixel
 * factors, fits automatic scales and paints grid, caption, markers and curves into _picture, which
 * paintEvent merely copies to the widget. Setters that affect the drawing call redraw themselves
 * and emit nothing; the handlers for dragging and enabling call them and then emit. redraw also
 * drops samples that a free trace has scrolled past, so feeding samples without redrawing lets
 * such a trace grow.
 */
#include "tyk/qt/scope/View.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "tyk/qt/scope/ChannelMenu.h"
#include "tyk/qt/translation/NumberFormat.h"

namespace tyk {
namespace qt {
namespace scope {

namespace {

// The left margin holds the button column, the right one the 9-pixel trigger marker. The bottom
// margin is taken from the full height although the plot starts at row 2: at height 240 the plot
// covers rows 2 to 227 and leaves 12 rows for the caption.
const int kPlotLeft = 27;
const int kPlotTop = 2;
const int kPlotRightMargin = 11;
const int kPlotBottomMargin = 14;
const int kButtonSize = 20;
const int kSwatchSize = 12;

/// A pixel coordinate from a double that may be huge, infinite or NaN (NaN gives lo).
int clampPixel(double v, int lo, int hi) {
  // Written as a negation so that NaN, for which every comparison fails, ends here too. Converting
  // NaN or an out-of-range double to int would be undefined.
  if (!(v >= lo)) {
    return lo;
  }
  if (v > hi) {
    return hi;
  }
  return static_cast<int>(v);
}

QString number(double v) { return tyk::qt::translation::NumberFormat::toText(v, 'g', 6); }

// Scales are used as divisors in computeGeometry, so zero must be refused along with negative and
// non-finite values.
bool validScale(qreal scale) { return std::isfinite(scale) && scale > 0.0; }

/// Collects a trace as one vertical span per pixel column joined to its neighbours: the same
/// pixels as segment-by-segment drawing of the integer points, with far fewer lines.
class SpanCollector {
public:
  SpanCollector(QVector<QLine>& lines, QVector<QPoint>& dots) : _lines(lines), _dots(dots) {}

  // Rows 5, 9 and 7 in column 10, followed by row 8 in column 11, give the span (10,5)-(10,9) and
  // the connector (10,7)-(11,8). The connector starts at the last row seen, not at the end of the
  // span.
  void add(int x, int row) {
    if (!_open) {
      _open = true;
      _joined = false;
    } else if (x == _column) {
      _minRow = std::min(_minRow, row);
      _maxRow = std::max(_maxRow, row);
      _lastRow = row;
      return;
    } else {
      // The old column must be written out before its fields are overwritten below.
      flush(true);
      _lines.append(QLine(_column, _lastRow, x, row));
      _joined = true;
    }
    _column = x;
    _minRow = _maxRow = _lastRow = row;
  }

  /// Ends the current run: the next sample is not joined to it.
  void breakTrace() {
    // The last column is still pending when the samples run out, so the caller has to finish with
    // this call as well.
    if (_open) {
      flush(false);
    }
    _open = false;
  }

private:
  void flush(bool joinsNext) {
    // A column with a single row needs no span of its own if a connector touches it on either
    // side. Only an isolated sample becomes a dot.
    if (_minRow < _maxRow) {
      _lines.append(QLine(_column, _minRow, _column, _maxRow));
    } else if (!_joined && !joinsNext) {
      _dots.append(QPoint(_column, _minRow));
    }
  }

  QVector<QLine>& _lines;
  QVector<QPoint>& _dots;
  bool _open = false;
  bool _joined = false;
  int _column = 0;
  int _minRow = 0;
  int _maxRow = 0;
  int _lastRow = 0;
};

} // namespace

// _data gets its full size here and has to keep its storage, because setTrigger records addresses
// of its elements as followers. _defaultAxisTitle copies _xAxisTitle, which works because members
// are initialised in the order of their declaration.
View::View(QWidget* parent)
    : QWidget(parent), _data(MaxChannels), _xAxisTitle(tr("Time [s]")), _defaultAxisTitle(_xAxisTitle),
      _defaultColors(defaultColor()) {
  setMinimumSize(320, 240);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Both triangles have their tip at the origin, so translating one by a point of the plot edge
  // puts the tip exactly on that point.
  _zeroMarker << QPoint(0, 0) << QPoint(-9, -4) << QPoint(-9, 4);
  _triggerMarker << QPoint(0, 0) << QPoint(9, -4) << QPoint(9, 4);
  _buttonGroup = new QButtonGroup(this);
  _buttonGroup->setExclusive(true);
  for (int c = 0; c < MaxChannels; ++c) {
    _defaultNames << tr("Channel %1").arg(c + 1);
    auto* button = new QPushButton(this);
    button->setFlat(true);
    button->setCheckable(true);
    button->setGeometry(0, 2 + kButtonSize * c, kButtonSize, kButtonSize);
    button->setHidden(c >= _numChannels);
    _buttonGroup->addButton(button, c);
    // The button must be in the list before setColor and updateToolTip, which index _buttons by
    // channel.
    _buttons.append(button);
    setColor(c, _defaultColors[c]);
    setChannelName(c, _defaultNames[c]);
    updateToolTip(c);
  }
  connect(_buttonGroup, &QButtonGroup::idClicked, this, &View::on_channelButtonGroup_buttonClicked);
  _buttons[0]->setChecked(true);
  redraw();
}

void View::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) {
    return;
  }
  const QString axis = tr("Time [s]");
  // A title equal to the old default counts as never set. The comparison has to come before the
  // stored default is replaced; the channel names below follow the same order.
  if (_xAxisTitle == _defaultAxisTitle) {
    _xAxisTitle = axis;
  }
  _defaultAxisTitle = axis;
  for (int c = 0; c < MaxChannels; ++c) {
    const QString name = tr("Channel %1").arg(c + 1);
    if (_data[c].name == _defaultNames[c]) {
      setChannelName(c, name);
    }
    _defaultNames[c] = name;
  }
  redraw();
}

// One colour for each of the MaxChannels channels, since the constructor indexes the list up to
// 15; the last two repeat the first two.
QVector<QColor> View::defaultColor() {
  return {QColor(Qt::red),      QColor(Qt::green),    QColor(Qt::blue),        QColor(Qt::cyan),
          QColor(Qt::magenta),  QColor(Qt::yellow),   QColor(Qt::darkRed),     QColor(Qt::darkGreen),
          QColor(Qt::darkBlue), QColor(Qt::darkCyan), QColor(Qt::darkMagenta), QColor(Qt::darkYellow),
          QColor(Qt::white),    QColor(Qt::black),    QColor(Qt::red),         QColor(Qt::green)};
}

bool View::validChannel(int channel) const {
  // Debug builds stop at the assertions, while release builds return false and the caller ignores
  // the request. The bound is all 16 channels, not the number in use, so a channel can be
  // configured before it is shown.
  Q_ASSERT(0 <= channel);
  Q_ASSERT(_data.size() > channel);
  return 0 <= channel && channel < _data.size();
}

void View::setNumChannels(int n) {
  // Out-of-range counts are clamped: -3 becomes 0 and 20 becomes 16.
  n = std::max(0, std::min(n, int(MaxChannels)));
  _numChannels = n;
  for (int c = 0; c < MaxChannels; ++c) {
    _buttons[c]->setHidden(false);
  }
  for (int c = n; c < MaxChannels; ++c) {
    _buttons[c]->setHidden(true);
    // Samples of channels that go out of use are dropped, so raising the count again starts them
    // empty; their settings stay.
    _data[c].points.clear();
  }
  if (_currentChannel >= n) {
    _currentChannel = -1;
  }
  redraw();
}

void View::setCurrentChannel(int channel) {
  if (channel != -1 && !validChannel(channel)) {
    return;
  }
  _currentChannel = channel;
  // An exclusive group cannot uncheck its last checked button.
  _buttonGroup->setExclusive(false);
  for (int c = 0; c < MaxChannels; ++c) {
    // setChecked does not emit the group's idClicked, so the click slot does not run from here.
    _buttons[c]->setChecked(c == channel);
  }
  _buttonGroup->setExclusive(true);
  redraw();
}

void View::setChannelEnabled(int channel, bool on) {
  if (!validChannel(channel)) {
    return;
  }
  _data[channel].enabled = on;
  _buttons[channel]->setEnabled(on);
  // A disabled channel cannot stay current, so its markers disappear and can no longer be dragged.
  if (!on && _currentChannel == channel) {
    _currentChannel = -1;
  }
  redraw();
}

void View::addPoint(int channel, qreal x, qreal y) {
  if (!validChannel(channel) || channel >= _numChannels || !std::isfinite(x)) {
    return;
  }
  Channel& ch = _data[channel];
  const bool rising = ch.trigger == TriggerRisingEdge;
  const bool falling = ch.trigger == TriggerFallingEdge;
  if (rising || falling) {
    // A value equal to the level counts as above it in both directions. With level 1.0, going from
    // 0.5 to 1.0 is a rising edge, and going from 1.0 to 0.9 is a falling one. NaN fires nothing,
    // neither on arrival nor as the previous value of the next sample.
    if (rising ? (ch.lastValue < ch.triggerPosition && ch.triggerPosition <= y)
               : (ch.lastValue >= ch.triggerPosition && ch.triggerPosition > y)) {
      ch.onTrigger();
    }
    if (ch.points.size() < MaxTriggeredSamples) {
      ch.points.append(QPointF(x, y));
    }
  } else {
    // Time running backwards marks the start of a new sweep, so the old samples go. Equal times
    // are kept, which allows vertical steps.
    if (!ch.points.isEmpty() && ch.points.last().x() > x) {
      ch.points.clear();
    }
    // A follower aligned to an edge-triggered source is bounded like its source, which may
    // never trigger again.
    const bool boundedFollower = ch.trigger != TriggerOff && ch.triggered;
    if (!boundedFollower || ch.points.size() < MaxTriggeredSamples) {
      ch.points.append(QPointF(x, y));
    }
  }
  // Updated even when the sample itself was not stored, so a full buffer still detects the next
  // edge.
  ch.lastValue = y;
}

void View::setYOffset(int channel, qreal offset) {
  if (!validChannel(channel) || !std::isfinite(offset)) {
    return;
  }
  _data[channel].yOffset = offset;
  redraw();
}

void View::setXScale(int channel, qreal msPerDivision) {
  if (!validChannel(channel) || !validScale(msPerDivision)) {
    return;
  }
  _data[channel].xScale = msPerDivision;
  redraw();
  updateToolTip(channel);
}

void View::setYScale(int channel, qreal unitsPerDivision) {
  if (!validChannel(channel) || !validScale(unitsPerDivision)) {
    return;
  }
  _data[channel].yOffset = 0.0;
  _data[channel].yScale = unitsPerDivision;
  // This has to be off before redraw, or fitScale would replace the scale just set.
  _data[channel].autoScale = false;
  redraw();
  updateToolTip(channel);
}

void View::setAutoScale(int channel, bool on) {
  if (!validChannel(channel)) {
    return;
  }
  _data[channel].autoScale = on;
  redraw();
  updateToolTip(channel);
}

bool View::autoScale(int channel) const { return validChannel(channel) && _data[channel].autoScale; }

void View::clear() {
  for (Channel& ch : _data) {
    ch.points.clear();
  }
  redraw();
}

void View::setInterpolationMethod(int channel, InterpolationMethod_t method) {
  if (!validChannel(channel)) {
    return;
  }
  _data[channel].interpolationMethod = method;
  redraw();
}

void View::setColor(int channel, quint32 rgb) { setColor(channel, QColor::fromRgb(QRgb(rgb | 0xff000000u))); }

void View::setColor(int channel, const QColor& color) {
  if (!validChannel(channel)) {
    return;
  }
  Channel& ch = _data[channel];
  ch.color = color;
  ch.swatch = QPixmap(kSwatchSize, kSwatchSize);
  ch.swatch.fill(color);
  _buttons[channel]->setIcon(QIcon(ch.swatch));
  redraw();
}

void View::setChannelName(int channel, const QString& name) {
  if (validChannel(channel)) {
    _data[channel].name = name;
  }
}

void View::setTrigger(int channel, Trigger_t trigger) {
  if (!validChannel(channel) || trigger < TriggerFollowFirst || trigger > TriggerFallingEdge) {
    return;
  }
  Channel& ch = _data[channel];
  // Values up to TriggerFollowLast are channel indexes, so 3 means following _data[3]. The channel
  // must leave its old source while ch.trigger still names it.
  if (ch.trigger <= TriggerFollowLast) {
    _data[ch.trigger].followers.erase(&ch);
  }
  ch.trigger = trigger;
  if (trigger == TriggerOff) {
    ch.setTriggered(false);
  } else if (trigger == TriggerRisingEdge || trigger == TriggerFallingEdge) {
    ch.setTriggered(true);
  } else {
    Channel& source = _data[trigger];
    // A new follower takes over the state its source has now, so both are windowed the same way
    // from the start.
    ch.setTriggered(source.triggered);
    source.followers.insert(&ch);
  }
  redraw();
}

void View::setTriggerPosition(int channel, qreal level) {
  if (!validChannel(channel) || !std::isfinite(level)) {
    return;
  }
  _data[channel].triggerPosition = level;
  redraw();
}

void View::setXAxisTitle(const QString& title) { _xAxisTitle = title; }

void View::updateToolTip(int channel) {
  const Channel& ch = _data[channel];
  _buttons[channel]->setToolTip(
      QStringLiteral("%1 %2/XDiv  %3/YDiv").arg(ch.name, number(ch.xScale), number(ch.yScale)));
}

void View::computeGeometry() {
  // At least one pixel each way keeps the factors below positive even on a tiny widget.
  _plotRect = QRect(kPlotLeft, kPlotTop, std::max(1, width() - kPlotLeft - kPlotRightMargin),
                    std::max(1, height() - kPlotBottomMargin));
  for (Channel& ch : _data) {
    // The plot is ten divisions wide and high: 600 pixels at 20 ms per division give 600 / 200 = 3
    // pixels per ms.
    ch.xPixelsPerUnit = _plotRect.width() * 1.0 / (ch.xScale * 10.0);
    ch.yPixelsPerUnit = _plotRect.height() * 1.0 / (ch.yScale * 10.0);
  }
  _centerRow = _plotRect.center().y();
}

bool View::rowOf(const Channel& channel, double value, int* row) const {
  if (std::isnan(value)) {
    return false;
  }
  // Rows grow downwards, so the value is negated, and a positive offset moves the trace up. With
  // centre row 100, value 2, offset 1 and 10 pixels per unit the result is row 70.
  double r = _centerRow + (-value - channel.yOffset) * channel.yPixelsPerUnit;
  if (std::isnan(r)) {
    // inf - inf or 0 * inf: the value sits on the zero line.
    r = _centerRow;
  }
  *row = clampPixel(r, _plotRect.top(), _plotRect.bottom());
  return true;
}

void View::fitScale(Channel& ch) const {
  if (!ch.autoScale || ch.points.isEmpty()) {
    return;
  }
  // The samples the drawing shows: one plot width back from the newest for a free trace, one
  // plot width on from the oldest for a triggered one.
  const QVector<QPointF>& points = ch.points;
  const double width = _plotRect.width();
  double most = 0.0;
  for (const QPointF& p : points) {
    const double span = ch.triggered ? p.x() - points.first().x() : points.last().x() - p.x();
    // Infinite values are left out as well, since no scale could hold them.
    if (ch.xPixelsPerUnit * span > width || !std::isfinite(p.y())) {
      continue;
    }
    most = std::max(most, std::fabs(p.y() + ch.yOffset));
  }
  // A trace that is zero throughout, after its offset, gives no measure for a scale and keeps the
  // old one.
  if (!(most > 0.0) || !std::isfinite(most)) {
    return;
  }
  // Half the plot is 5 divisions; using 4.5 leaves a margin. A peak of 9 needs 2 units per
  // division and gets 2, while a peak of 30 needs about 6.67 and gets 10.
  const double need = most / 4.5;
  const double decade = std::pow(10.0, std::floor(std::log10(need)));
  double scale = decade;
  for (const double mantissa : {1.0, 2.0, 5.0, 10.0}) {
    scale = mantissa * decade;
    // The small tolerance keeps rounding errors from pushing an exact fit to the next step, such
    // as from 2 to 5.
    if (scale >= need * (1.0 - 1e-12)) {
      break;
    }
  }
  if (!validScale(scale)) {
    return;
  }
  ch.yScale = scale;
  // computeGeometry has already run for this redraw, so the pixel factor must be brought in line
  // with the new scale here.
  ch.yPixelsPerUnit = _plotRect.height() * 1.0 / (scale * 10.0);
}

void View::redraw() {
  // This comes first because fitScale and all drawing below depend on the plot rectangle and the
  // pixel factors.
  computeGeometry();
  for (int c = 0; c < _numChannels; ++c) {
    Channel& ch = _data[c];
    const double before = ch.yScale;
    fitScale(ch);
    // The tooltip quotes the y scale, so it is rewritten only when fitting really changed it.
    if (ch.yScale != before) {
      updateToolTip(c);
    }
  }
  _picture = QPixmap(size());
  _picture.fill(Qt::black);
  QPainter painter(&_picture);
  drawGrid(painter);
  drawScale(painter);
  // Markers are painted before the curves, which therefore lie on top of them.
  if (_currentChannel >= 0) {
    drawMarkers(painter);
  }
  for (int c = 0; c < _numChannels; ++c) {
    Channel& ch = _data[c];
    if (ch.points.isEmpty()) {
      continue;
    }
    if (ch.enabled) {
      drawCurve(painter, ch);
    } else {
      // A hidden trace still receives samples: it keeps the same window as a drawn one.
      trimToWindow(ch);
    }
  }
  painter.end();
  // update only schedules a paint event, so several redraws in a row may end in one paint, though
  // each rebuilds the whole pixmap.
  update();
}

void View::drawGrid(QPainter& painter) {
  painter.setPen(QPen(palette().color(QPalette::Dark), 1));
  const QRect& r = _plotRect;
  for (int i = 0; i < 9; ++i) {
    // Multiplying before dividing spreads the rounding: at width 605 the ninth line is 544 pixels
    // from the left, where nine steps of 60 would reach only 540.
    const int x = r.left() + (i + 1) * r.width() / 10;
    painter.drawLine(x, r.top(), x, r.bottom());
    const int y = r.bottom() - (i + 1) * r.height() / 10;
    painter.drawLine(r.left(), y, r.right(), y);
  }
  painter.drawRect(r);
}

QString View::scaleText() const {
  const int c = _currentChannel >= 0 && _currentChannel < _numChannels ? _currentChannel : 0;
  if (_numChannels <= 0) {
    return QString();
  }
  const Channel& ch = _data[c];
  return ch.autoScale
             ? tr("%1: %2 ms/Div, %3/Div (automatic)").arg(ch.name, number(ch.xScale), number(ch.yScale))
             : tr("%1: %2 ms/Div, %3/Div").arg(ch.name, number(ch.xScale), number(ch.yScale));
}

void View::drawScale(QPainter& painter) {
  const QString text = scaleText();
  if (text.isEmpty()) {
    return;
  }
  const int c = _currentChannel >= 0 && _currentChannel < _numChannels ? _currentChannel : 0;
  QFont font = painter.font();
  font.setPixelSize(kPlotBottomMargin - 4);
  // Saving and restoring brings back the grid's pen, which drawMarkers then uses for the outlines.
  painter.save();
  painter.setFont(font);
  painter.setPen(_data[c].color);
  const int top = _plotRect.bottom() + 1;
  painter.drawText(QRect(_plotRect.left(), top, _plotRect.width(), height() - top),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
  painter.restore();
}

void View::drawMarkers(QPainter& painter) {
  Channel& ch = _data[_currentChannel];
  painter.setBrush(ch.color);
  int row = 0;
  rowOf(ch, 0.0, &row);
  // The placed shapes are stored in the channel because mousePressEvent tests the pointer against
  // them. For a value outside the plot, rowOf clamps the row, so the marker waits at the edge and
  // can still be grabbed.
  ch.zeroMarkerShape = _zeroMarker.translated(_plotRect.left(), row);
  painter.drawPolygon(ch.zeroMarkerShape);
  if (ch.trigger != TriggerOff) {
    rowOf(ch, ch.triggerPosition, &row);
    ch.triggerMarkerShape = _triggerMarker.translated(_plotRect.left() + _plotRect.width(), row);
    painter.drawPolygon(ch.triggerMarkerShape);
  } else {
    // Emptied so that a marker no longer drawn cannot be hit by a click.
    ch.triggerMarkerShape.clear();
  }
  painter.setBrush(QBrush(Qt::black));
}

bool View::trimToWindow(Channel& ch) const {
  if (ch.triggered || ch.points.isEmpty()) {
    return false;
  }
  // A free trace keeps one screen width of samples and scrolls.
  const double lastX = ch.points.last().x();
  int first = 0;
  // The newest sample is never dropped. With 3 pixels per ms, a width of 600 and the last sample
  // at 500 ms, samples before 300 ms go.
  while (first + 1 < ch.points.size() &&
         ch.xPixelsPerUnit * (lastX - ch.points[first].x()) > _plotRect.width()) {
    ++first;
  }
  if (first == 0) {
    return false;
  }
  ch.points.remove(0, first);
  return true;
}

void View::drawCurve(QPainter& painter, Channel& ch) {
  const int left = _plotRect.left();
  const int right = _plotRect.left() + _plotRect.width();
  // If samples were dropped, the newest one is pinned to the right edge and the trace runs
  // backwards from it; otherwise the oldest is pinned to the left edge.
  const bool fromRight = trimToWindow(ch);
  const QVector<QPointF>& points = ch.points;
  QVector<QLine> lines;
  QVector<QPoint> dots;
  // Each pixel column yields at most one span and one connector in a steady run; the extra two are
  // for the closing lines below.
  lines.reserve(std::min(points.size(), 2 * (_plotRect.width() + 2)) + 2);
  SpanCollector spans(lines, dots);
  int zeroRow = 0;
  rowOf(ch, 0.0, &zeroRow);
  const int lo = left - 1;
  const int hi = right + 1;
  int endIndex = -1;
  int endX = 0;
  if (fromRight) {
    const double xl = points.last().x();
    for (int i = points.size() - 1; i >= 0; --i) {
      const int x = clampPixel(right - (xl - points[i].x()) * ch.xPixelsPerUnit, lo, hi);
      int row = 0;
      if (rowOf(ch, points[i].y(), &row)) {
        spans.add(x, row);
      } else {
        // A NaN value leaves a gap instead of a line across it.
        spans.breakTrace();
      }
      endX = x;
    }
    endIndex = 0;
  } else {
    const double x0 = points.first().x();
    bool complete = true;
    for (int i = 0; i < points.size(); ++i) {
      const double px = left + (points[i].x() - x0) * ch.xPixelsPerUnit;
      // Samples past the right edge are not drawn, and the trace then counts as incomplete: it
      // fills the plot and gets no closing lines.
      if (px > right) {
        complete = false;
        break;
      }
      const int x = clampPixel(px, lo, hi);
      int row = 0;
      if (rowOf(ch, points[i].y(), &row)) {
        spans.add(x, row);
      } else {
        spans.breakTrace();
      }
      endX = x;
    }
    if (complete) {
      endIndex = points.size() - 1;
    }
  }
  // Writes out the last pending column, which has to happen before the lines are drawn.
  spans.breakTrace();
  // Where the samples end inside the plot, the trace drops from its last drawn value to the zero
  // row and follows it to the edge: the left edge when drawn backwards, otherwise the right one.
  if (endIndex >= 0) {
    int row = 0;
    if (rowOf(ch, points[endIndex].y(), &row)) {
      lines.append(QLine(endX, row, endX, zeroRow));
    }
    lines.append(QLine(endX, zeroRow, fromRight ? left : right, zeroRow));
  }
  painter.setPen(QPen(ch.color, 1));
  painter.drawLines(lines);
  if (!dots.isEmpty()) {
    painter.drawPoints(dots.constData(), dots.size());
  }
}

void View::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, _picture);
}

void View::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  redraw();
}

void View::mousePressEvent(QMouseEvent* event) {
  if (_currentChannel >= 0) {
    _lastMousePos = event->pos();
    const Channel& ch = _data[_currentChannel];
    // Drag mode 1 moves the zero line, 2 the trigger level and 0 nothing. The zero marker wins if
    // the two overlap.
    if (ch.zeroMarkerShape.containsPoint(event->pos(), Qt::OddEvenFill)) {
      _dragMode = 1;
    } else if (ch.triggerMarkerShape.containsPoint(event->pos(), Qt::OddEvenFill)) {
      _dragMode = 2;
    } else {
      _dragMode = 0;
    }
  }
  if (event->button() == Qt::RightButton) {
    showContextMenu(event->globalPos());
  }
  event->accept();
}

void View::mouseMoveEvent(QMouseEvent* event) {
  const int row = event->pos().y();
  // Moves within 8 rows of the plot's edges are ignored without updating _lastMousePos, so the
  // next accepted move covers the whole distance since the last one.
  if (_currentChannel < 0 || _dragMode == 0 || row <= _plotRect.top() + 8 || row >= _plotRect.bottom() - 8) {
    return;
  }
  const int c = _currentChannel;
  // Working with differences keeps a marker from jumping to the pointer when grabbed off its tip.
  // Moving from row 100 to row 90 at 5 pixels per unit adds 2 units.
  const double delta = _lastMousePos.y() - row;
  _lastMousePos = event->pos();
  const Channel& ch = _data[c];
  if (_dragMode == 1) {
    setYOffset(c, ch.yOffset + delta / ch.yPixelsPerUnit);
    // The stored value is sent, so listeners get what the setter really kept.
    emit yOffsetChanged(c, _data[c].yOffset);
  } else {
    setTriggerPosition(c, ch.triggerPosition + delta / ch.yPixelsPerUnit);
    emit triggerPositionChanged(c, _data[c].triggerPosition);
  }
}

void View::mouseReleaseEvent(QMouseEvent* event) {
  _dragMode = 0;
  event->accept();
}

void View::showContextMenu(const QPoint& globalPos) {
  // The menu lives on the stack and owns the submenus. exec blocks until a choice is made, so they
  // all exist while the chosen slot runs.
  QMenu menu(this);
  menu.addMenu(new ChannelMenu(-1, this, &menu));
  for (int c = 0; c < _numChannels; ++c) {
    const Channel& ch = _data[c];
    if (ch.enabled) {
      menu.addMenu(new ChannelMenu(c, this, &menu));
    } else {
      // A disabled channel gets a single entry to enable it in place of a settings submenu.
      QAction* enable = menu.addAction(QIcon(ch.swatch), tr("Enable %1").arg(ch.name));
      connect(enable, &QAction::triggered, this, [this, c] { on_enable_channel(c); });
    }
  }
  menu.addSeparator();
  connect(menu.addAction(tr("Copy as Image")), &QAction::triggered, this, &View::on_copy_image);
  connect(menu.addAction(tr("Copy as Data")), &QAction::triggered, this, &View::on_copy_data);
  menu.addSeparator();
  connect(menu.addAction(tr("Clear")), &QAction::triggered, this, &View::clear);
  menu.exec(globalPos);
}

void View::on_enable_channel(int channel) {
  if (!validChannel(channel)) {
    return;
  }
  setChannelEnabled(channel, true);
  emit channelEnabled(channel, true);
}

void View::on_channelButtonGroup_buttonClicked(int channel) {
  if (!validChannel(channel)) {
    return;
  }
  // The exclusive group has already moved the check mark on a click, so only the index has to
  // follow.
  _currentChannel = channel;
  redraw();
}

void View::on_copy_image() {
  QVector<int> shown;
  for (int c = 0; c < _numChannels; ++c) {
    if (_data[c].enabled) {
      shown.append(c);
    }
  }
  if (shown.isEmpty()) {
    return;
  }
  const QColor background = palette().color(backgroundRole());
  // Each enabled channel gets a 14-pixel line, so three channels make a legend 42 pixels high.
  QPixmap legend(200, 14 * shown.size());
  legend.fill(background);
  {
    // The inner block ends the painter before the finished legend is drawn into the result; the
    // second block does the same for the result before it goes to the clipboard.
    QPainter painter(&legend);
    painter.setPen(Qt::black);
    painter.setFont(QFont(QStringLiteral("Arial"), 8));
    for (int k = 0; k < shown.size(); ++k) {
      const Channel& ch = _data[shown[k]];
      painter.drawPixmap(2, 14 * k + 2, ch.swatch);
      painter.drawText(
          QRect(20, 14 * k, 180, 12), Qt::AlignTop | Qt::AlignLeft,
          tr("Ch%1  %2/XDiv  %3/YDiv").arg(shown[k] + 1).arg(number(ch.xScale), number(ch.yScale)));
    }
  }
  QPixmap result(_picture.width(), _picture.height() + legend.height());
  result.fill(background);
  {
    QPainter painter(&result);
    painter.drawPixmap(0, 0, _picture);
    painter.drawPixmap(0, _picture.height(), legend);
  }
  QApplication::clipboard()->setPixmap(result);
}

void View::on_copy_data() {
  QVector<int> shown;
  for (int c = 0; c < _numChannels; ++c) {
    if (_data[c].enabled) {
      if (_data[c].points.isEmpty()) {
        // One enabled channel without samples cancels the whole copy, and the clipboard keeps its
        // content.
        return;
      }
      shown.append(c);
    }
  }
  if (shown.isEmpty()) {
    return;
  }
  // The system's number format: the data goes to another program (a spreadsheet), which reads
  // numbers as the system writes them, whatever language the editor shows.
  const QLocale locale = QLocale::system();
  const auto format = [&locale](double v) { return locale.toString(v, 'f', 12); };
  QString text;
  for (int c : shown) {
    // Each channel takes two tab-separated columns, time and value, with the axis title repeated
    // over each time column.
    text += _xAxisTitle + QLatin1Char('\t') + _data[c].name + QLatin1Char('\t');
  }
  text += QLatin1Char('\n');
  for (int i = 0;; ++i) {
    QString row;
    bool last = false;
    bool any = false;
    for (int c : shown) {
      const QVector<QPointF>& points = _data[c].points;
      if (i < points.size()) {
        // Times are written relative to the channel's own first sample, so each time column starts
        // at zero.
        row += format(points[i].x() - points.first().x()) + QLatin1Char('\t') + format(points[i].y()) +
               QLatin1Char('\t');
        any = true;
      } else {
        // Empty fields keep the longer channels' pairs under their own headers.
        row += QStringLiteral("\t\t");
        last = true;
      }
    }
    text += (any ? row : QString()) + QLatin1Char('\n');
    if (last) {
      break;
    }
  }
  QApplication::clipboard()->setText(text);
}

} // namespace scope
} // namespace qt
} // namespace tyk
