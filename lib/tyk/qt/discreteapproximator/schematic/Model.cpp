/*
 * Keeps a graphics scene in step with a point model: the model's signals create, delete and move
 * the dots and lines, while user input goes back to the model as data coordinates and returns
 * through those same signals. Range and scales are derived from the data and the view size, and
 * the mappings between data and scene depend on both. For n dots there are n + 1 lines, where line
 * i ends at dot i and the last one runs flat to the right. A drag freezes range and scale until it
 * is reported finished.
 */
#include "tyk/qt/discreteapproximator/schematic/Model.h"

#include <algorithm>

#include "tyk/qt/discreteapproximator/Model.h"
#include "tyk/qt/discreteapproximator/schematic/Coordsystem.h"
#include "tyk/qt/discreteapproximator/schematic/Cross.h"
#include "tyk/qt/discreteapproximator/schematic/Line.h"
#include "tyk/qt/discreteapproximator/schematic/Point.h"

namespace tyk {
namespace qt {
namespace discreteapproximator {
namespace schematic {

namespace {

// Scene units per data unit. An x extent of 0.1 over 200 units would give 2000; held at 500, the
// curve takes up only 50 units.
const double kMaxScale = 500.0;

/// At most 500; a zero extent (infinite or undefined scale) gives 500.
double capped(double scale) { return scale <= kMaxScale ? scale : kMaxScale; }

} // namespace

// The scene owns the axes and the cross once they are added. Rows already in the model send no
// signal, so the closing reset call builds their dots.
Model::Model(discreteapproximator::Model* model)
    : QGraphicsScene(model), _model(model), _coordsystem(new Coordsystem), _cross(new Cross) {
  addItem(_coordsystem);
  addItem(_cross);
  _cross->hide();
  connect(model, &QAbstractItemModel::modelReset, this, &Model::on_modelReset);
  connect(model, &QAbstractItemModel::dataChanged, this, &Model::on_dataChanged);
  connect(model, &QAbstractItemModel::rowsInserted, this, &Model::on_rowsInserted);
  connect(model, &QAbstractItemModel::rowsRemoved, this, &Model::on_rowsRemoved);
  connect(model, &discreteapproximator::Model::selectedPointChanged, this, &Model::on_selectedPointChanged);
  on_modelReset();
}

Model::~Model() = default;

discreteapproximator::Model* Model::model() const { return _model; }

double Model::xScale() const { return _xScale; }
double Model::yScale() const { return _yScale; }
const std::vector<Point*>& Model::points() const { return _points; }
const std::vector<Line*>& Model::lines() const { return _lines; }
const Cross* Model::cross() const { return _cross; }
const Coordsystem* Model::coordsystem() const { return _coordsystem; }

// Scene y grows downwards, so data y is subtracted from the bottom edge. In a 300 x 200 view with
// both ranges 0 to 10 the scales are 20 and 13, and the point (5, 10) lands at (150, 40), exactly
// on the top margin.
QPointF Model::toSceneCoords(const core::PointF& point) const {
  return QPointF(_leftMargin + _xScale * (point.x() - _xmin),
                 (_viewSize.height() - _bottomMargin) - _yScale * (point.y() - _ymin));
}

// The inverse of toSceneCoords. Both scales are 0 until a valid view size arrives, and the minima
// are then returned instead of dividing by zero.
core::PointF Model::toDataCoords(const QPointF& scenePos) const {
  if (_xScale == 0 || _yScale == 0) {
    return core::PointF(_xmin, _ymin);
  }
  return core::PointF(_xmin + (scenePos.x() - _leftMargin) / _xScale,
                      _ymin - (scenePos.y() - _viewSize.height() + _bottomMargin) / _yScale);
}

// Deleting an item also takes it out of the scene; the vectors are emptied afterwards so that no
// dangling pointers remain.
void Model::clearItems() {
  for (Point* dot : _points) {
    delete dot;
  }
  for (Line* line : _lines) {
    delete line;
  }
  _points.clear();
  _lines.clear();
}

void Model::on_modelReset() {
  clearItems();
  // All items at once and placed once: a long curve would cost the square of its length if it
  // were built row by row.
  const int n = _model->rowCount();
  _points.reserve(static_cast<std::size_t>(n));
  for (int row = 0; row < n; ++row) {
    Point* dot = new Point(row, this);
    addItem(dot);
    _points.push_back(dot);
  }
  // Three points need four lines; an empty model gets none.
  for (int i = 0; n > 0 && i <= n; ++i) {
    Line* line = new Line;
    addItem(line);
    _lines.push_back(line);
  }
  // Dots are placed with the present range and scale first, because calcMinMaxCoords repositions
  // them only if one of these changes.
  for (int row = 0; row < n; ++row) {
    _points[static_cast<std::size_t>(row)]->setPos(toSceneCoords(_model->data(row)));
  }
  placeLines();
  calcMinMaxCoords();
  setSelectedPoint(nullptr);
}

// Expects the row to be in the point model already, since placing the dot reads its data. Later
// dots are renumbered because each uses its own row to address the model.
void Model::insertPoint(int row) {
  Point* dot = new Point(row, this);
  addItem(dot);
  _points.insert(_points.begin() + row, dot);
  for (std::size_t i = 0; i < _points.size(); ++i) {
    _points[i]->setRow(static_cast<int>(i));
  }
  // The first dot needs a flat line on either side. Removing the last dot leaves one line behind,
  // so the test looks at the lines and not at the dots: in that case one more is enough.
  const bool first = _lines.empty();
  const int newLines = first ? 2 : 1;
  for (int i = 0; i < newLines; ++i) {
    Line* line = new Line;
    addItem(line);
    if (first) {
      _lines.push_back(line);
    } else {
      _lines.insert(_lines.begin() + row, line);
    }
  }
  movePoint(row);
}

// Creates no dot itself; that happens when the model reports the inserted row.
void Model::insertPoint(const QPointF& scenePos) { _model->insertPoint(toDataCoords(scenePos)); }

void Model::removePoint(int row) {
  if (row < 0 || row >= static_cast<int>(_points.size())) {
    return;
  }
  delete _points[row];
  _points.erase(_points.begin() + row);
  for (std::size_t i = 0; i < _points.size(); ++i) {
    _points[i]->setRow(static_cast<int>(i));
  }
  delete _lines[row];
  _lines.erase(_lines.begin() + row);
  const int n = static_cast<int>(_points.size());
  if (row < n) {
    placePoint(row);
  }
  if (row > 0) {
    placePoint(row - 1);
  }
  calcMinMaxCoords();
}

// Needs one line more than dots. Debug builds assert this; otherwise a mismatch or a row out of
// range leaves the picture as it is.
void Model::placePoint(int row) {
  Q_ASSERT_X(_lines.size() == _points.size() + 1, "schematic::Model", "_lines.size() == _points.size() + 1");
  if (row < 0 || row >= static_cast<int>(_points.size()) || _lines.size() != _points.size() + 1) {
    return;
  }
  _points[row]->setPos(toSceneCoords(_model->data(row)));
  placeLines();
}

void Model::placeLines() {
  if (_points.empty() || _lines.size() != _points.size() + 1) {
    return;
  }
  const std::size_t n = _points.size();
  const double w = _viewSize.width();
  const QPointF firstPos = _points.front()->pos();
  const QPointF lastPos = _points.back()->pos();
  // The flat ends are one view width long, so from a dot inside the view they reach at least to
  // the edge.
  _lines[0]->setLine(QLineF(QPointF(firstPos.x() - w, firstPos.y()), firstPos));
  for (std::size_t i = 1; i < n; ++i) {
    _lines[i]->setLine(QLineF(_points[i - 1]->pos(), _points[i]->pos()));
  }
  _lines[n]->setLine(QLineF(QPointF(lastPos.x() + w, lastPos.y()), lastPos));
}

void Model::movePoint(int row) {
  placePoint(row);
  calcMinMaxCoords();
}

void Model::movePoint(Point* dot, const QPointF& scenePos) {
  // Set before the model is called, because its dataChanged signal leads to calcMinMaxCoords.
  // Refitting there would change the mapping under the pointer in the middle of the drag.
  _moving = true;
  _model->movePoint(dot->row(), toDataCoords(scenePos));
}

// Exclusive selection: every other dot is deselected, and a null pointer deselects all of them.
void Model::setSelectedPoint(Point* dot) {
  for (Point* each : _points) {
    each->setSelected(each == dot);
  }
}

void Model::movementFinished() {
  // The flag must fall first, or calcMinMaxCoords would return at once.
  _moving = false;
  calcMinMaxCoords();
}

// Does nothing during a drag. An empty model keeps the previous range, as there is nothing to
// derive a new one from.
void Model::calcMinMaxCoords() {
  if (_moving || _model->rowCount() == 0) {
    return;
  }
  const core::PointF first = _model->data(0);
  double xmin = first.x(), xmax = first.x(), ymin = first.y(), ymax = first.y();
  for (int row = 1; row < _model->rowCount(); ++row) {
    const core::PointF p = _model->data(row);
    xmin = std::min(xmin, p.x());
    xmax = std::max(xmax, p.x());
    ymin = std::min(ymin, p.y());
    ymax = std::max(ymax, p.y());
  }
  // A range moving from 0..10 to 5..15 keeps its scale, yet everything must be placed anew. The
  // changed minimum reveals this and forces the update.
  const bool shifted = xmin != _xmin || ymin != _ymin;
  _xmin = xmin;
  _xmax = xmax;
  _ymin = ymin;
  _ymax = ymax;
  _coordsystem->setMinMax(xmin, xmax, ymin, ymax);
  rescale(shifted);
}

void Model::setViewSize(const QSizeF& size) {
  _viewSize = size;
  rescale(true);
}

void Model::updateScale() { rescale(false); }

void Model::rescale(bool force) {
  if (!_viewSize.isValid()) {
    return;
  }
  const double w = _viewSize.width();
  const double h = _viewSize.height();
  const double sx = (w - _leftMargin - _rightMargin) / (_xmax - _xmin);
  const double sy = (h - _bottomMargin - _topMargin) / (_ymax - _ymin);
  // The uncapped values are compared, so an axis held at the limit never counts as unchanged and
  // is laid out again.
  if (!force && sx == _xScale && sy == _yScale) {
    return;
  }
  _xScale = capped(sx);
  _yScale = capped(sy);
  updatePoints();
  setSceneRect(0, 0, w, h);
  _coordsystem->setSceneRect(QRectF(0, 0, w, h));
}

void Model::updatePoints() {
  if (_lines.size() == _points.size() + 1) {
    for (std::size_t row = 0; row < _points.size(); ++row) {
      _points[row]->setPos(toSceneCoords(_model->data(static_cast<int>(row))));
    }
    placeLines();
  }
  // The cross depends on range and scale just as the dots do, so it follows even when there are no
  // dots.
  placeCross();
}

void Model::on_dataChanged(const QModelIndex& first, const QModelIndex& /*last*/) {
  if (first.row() >= 0) {
    movePoint(first.row());
  }
}

void Model::on_rowsInserted(const QModelIndex& /*parent*/, int first, int last) {
  for (int row = first; row <= last; ++row) {
    insertPoint(row);
  }
}

void Model::on_rowsRemoved(const QModelIndex& /*parent*/, int first, int last) {
  // From the last row to the first, so that the rows still to be removed keep their indices.
  for (int row = last; row >= first; --row) {
    removePoint(row);
  }
}

void Model::on_selectedPointChanged(const QModelIndex& index) {
  // An invalid index, or a row that has no dot, clears the selection.
  const bool valid = index.isValid() && index.row() < static_cast<int>(_points.size());
  setSelectedPoint(valid ? _points[index.row()] : nullptr);
}

void Model::setShowPointEnabled(bool enabled) { _cross->setVisible(enabled); }

void Model::setPoint(const core::PointF& point) {
  _cross->setCrossPoint(point);
  placeCross();
}

void Model::placeCross() {
  // The cross stays inside the drawn range; its text tells the true value.
  const core::PointF p = _cross->crossPoint();
  // With an x range of 0 to 10, a point at x = 14 is drawn at 10.
  _cross->setPos(toSceneCoords(core::PointF(qBound(_xmin, p.x(), _xmax), qBound(_ymin, p.y(), _ymax))));
}

void Model::setXAxisText(const QString& text) { _coordsystem->setXAxisText(text); }

void Model::setYAxisText(const QString& text) { _coordsystem->setYAxisText(text); }

} // namespace schematic
} // namespace discreteapproximator
} // namespace qt
} // namespace tyk
