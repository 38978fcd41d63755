/*
 * Stores the curve's points and applies changes from table edits, point moves, insertions and text
 * import. Changes to a single coordinate pass through applyEdit, which checks the limits and
 * announces the cell; the public operation then emits modelDataChanged once for the whole change.
 * Replacing the list skips those checks and resets the model instead. At least one point is
 * present at all times, which the insertion code relies on for its neighbours.
 */
#include "tyk/qt/discreteapproximator/Model.h"

#include <QAction>
#include <QDebug>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

#include "tyk/qt/translation/NumberFormat.h"

namespace tyk {
namespace qt {
namespace discreteapproximator {

namespace {

const double kAbsoluteMinimum = -2147483648.0;
const double kAbsoluteMaximum = 2147483647.0;

} // namespace

Model::Model(QObject* parent)
    : QAbstractTableModel(parent), _points(defaultCurve()), _xmin(kAbsoluteMinimum), _xmax(kAbsoluteMaximum),
      _ymin(kAbsoluteMinimum), _ymax(kAbsoluteMaximum) {}

Model::Points Model::defaultCurve() {
  Points points;
  for (double x = -2.0; x <= 2.0; x = 0.2 + x) {
    points.append(core::PointF(x, std::tanh(x)));
  }
  return points;
}

// Unreadable text and infinities give 0 as well, so a caller cannot tell them from a typed 0.
double Model::readNumber(const QString& text) {
  bool ok = false;
  // Typed in the chosen language or copied in the C form: both read.
  const double value = tyk::qt::translation::NumberFormat::toDouble(text, &ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

// The table is flat: a valid parent is a cell, and cells have no children.
int Model::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : _points.size(); }

int Model::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

bool Model::validIndex(const QModelIndex& index) const {
  return index.row() >= 0 && index.row() < _points.size() && index.column() >= 0 && index.column() <= 1;
}

QVariant Model::data(const QModelIndex& index, int role) const {
  if (!validIndex(index)) {
    qDebug().nospace() << "tyk::qt::discreteapproximator::Model::data index out of range " << index.row()
                       << " " << index.column();
    return QVariant();
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole) {
    return QVariant();
  }
  const core::PointF& point = _points.at(index.row());
  return tyk::qt::translation::NumberFormat::toText(index.column() == 0 ? point.x() : point.y(), 'g', 7);
}

QVariant Model::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) {
    return QVariant();
  }
  if (orientation == Qt::Vertical) {
    return section;
  }
  switch (section) {
  case 0:
    return QStringLiteral("x");
  case 1:
    return QStringLiteral("y");
  default:
    return QVariant();
  }
}

Qt::ItemFlags Model::flags(const QModelIndex& index) const {
  return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

// The caller guarantees a valid row. The tests are written as negated "inside" conditions so that
// NaN, which fails every comparison, is refused. Equal x values are allowed: between neighbours at
// x = 1 and x = 3, an x of 3 is taken and 3.1 is refused.
bool Model::applyEdit(int row, int column, double value) {
  core::PointF& point = _points[row];
  if (column == 1) {
    if (!(_ymin <= value && value <= _ymax)) {
      return false;
    }
    point.setY(value);
  } else {
    if (!(_xmin <= value && value <= _xmax)) {
      return false;
    }
    if (row > 0 && !(value >= _points.at(row - 1).x())) {
      return false;
    }
    if (row + 1 < _points.size() && !(value <= _points.at(row + 1).x())) {
      return false;
    }
    point.setX(value);
  }
  const QModelIndex cell = index(row, column);
  emit dataChanged(cell, cell);
  return true;
}

bool Model::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!validIndex(index)) {
    qDebug().nospace() << "tyk::qt::discreteapproximator::Model::setData index out of range " << index.row()
                       << " " << index.column();
    return false;
  }
  if (role != Qt::EditRole) {
    return false;
  }
  bool ok = false;
  const double v = value.toDouble(&ok);
  if (!ok || !applyEdit(index.row(), index.column(), v)) {
    return false;
  }
  emit modelDataChanged();
  return true;
}

// The comparison uses the list as passed, before an empty one is replaced. An empty list therefore
// always resets and signals, even when the default curve is already installed.
void Model::setData(const Points& points) {
  if (points == _points) {
    return;
  }
  beginResetModel();
  _points = points.isEmpty() ? defaultCurve() : points;
  // The old row number may not exist in the new list.
  _selectedRow = -1;
  endResetModel();
  emit modelDataChanged();
}

Model::Points Model::data() const { return _points; }

core::PointF Model::data(int row) const { return _points.value(row); }

double Model::xmin() const { return _xmin; }
double Model::xmax() const { return _xmax; }
double Model::ymin() const { return _ymin; }
double Model::ymax() const { return _ymax; }

void Model::setXRange(double min, double max) {
  _xmin = min;
  _xmax = max;
}

void Model::setYRange(double min, double max) {
  _ymin = min;
  _ymax = max;
}

double Model::absoluteMinimum() { return kAbsoluteMinimum; }
double Model::absoluteMaximum() { return kAbsoluteMaximum; }

// One coordinate can be taken while the other is refused. With neighbours at x = 1 and x = 3,
// moving to (5, 0.5) leaves x alone and sets y to 0.5. Listeners get modelDataChanged once in
// either case.
void Model::movePoint(int row, const core::PointF& point) {
  if (row < 0 || row >= _points.size() || _points.at(row) == point) {
    return;
  }
  const bool xTaken = applyEdit(row, 0, point.x());
  const bool yTaken = applyEdit(row, 1, point.y());
  if (xTaken || yTaken) {
    emit modelDataChanged();
  }
}

// Makes room at the given row with a point derived from its neighbours; y is copied from the point
// now at that row, or from the last one when appending. For points at x = 1 and x = 3, row 0 gives
// -1, row 1 gives the midpoint 2 and row 2 gives 5. A single point has no spacing to continue, so
// 25 is used. The caller emits modelDataChanged.
void Model::insertGeneratedPoint(int row) {
  const int n = _points.size();
  core::PointF point;
  if (row == 0) {
    point = _points.at(0);
    point.setX(n == 1 ? point.x() - 25.0 : point.x() - (_points.at(1).x() - point.x()));
  } else if (row < n) {
    point = _points.at(row);
    point.setX(point.x() - (point.x() - _points.at(row - 1).x()) / 2.0);
  } else {
    point = _points.at(n - 1);
    point.setX(n == 1 ? point.x() + 25.0 : point.x() + (point.x() - _points.at(n - 2).x()));
  }
  beginInsertRows(QModelIndex(), row, row);
  _points.insert(row, point);
  endInsertRows();
  // Must follow endInsertRows, because index() yields a valid index only for a row that the model
  // already counts.
  emit selectedPointChanged(index(row, 0));
}

// A row equal to the number of points is accepted and appends; insertPointAfter depends on this
// for the last row.
void Model::insertPointBefore(int row) {
  if (row < 0 || row > _points.size() || _points.isEmpty()) {
    return;
  }
  insertGeneratedPoint(row);
  emit modelDataChanged();
}

void Model::insertPointAfter(int row) { insertPointBefore(row + 1); }

void Model::insertPoint(const core::PointF& point) {
  if (_points.isEmpty()) {
    return;
  }
  int row = 0;
  // Stops at the first larger x, so a point goes behind others with the same x: inserting 1 into
  // 0, 1, 1, 2 gives row 3.
  while (row < _points.size() && !(_points.at(row).x() > point.x())) {
    ++row;
  }
  // The generated point is a fallback: a coordinate that applyEdit refuses below, such as a y
  // outside the range, keeps its generated value.
  insertGeneratedPoint(row);
  // The new row is a change even when the point lands on the generated coordinates.
  if (!(_points.at(row) == point)) {
    applyEdit(row, 0, point.x());
    applyEdit(row, 1, point.y());
  }
  emit modelDataChanged();
}

void Model::removePoint(int row) {
  // The graphical tab reads the first point for its ranges, so one point always stays.
  if (row < 0 || row >= _points.size() || _points.size() <= 1) {
    return;
  }
  beginRemoveRows(QModelIndex(), row, row);
  _points.remove(row);
  endRemoveRows();
  emit modelDataChanged();
}

// The previously selected row is announced too, so views can redraw it without its highlight. A
// row of -1 clears the selection: selectedPointChanged then carries an invalid index and no new
// cell is announced.
void Model::setSelectedPoint(int row, int column) {
  const int oldRow = _selectedRow;
  _selectedRow = row;
  if (oldRow >= 0 && oldRow < _points.size()) {
    emit dataChanged(index(oldRow, 0), index(oldRow, 1));
  }
  const QModelIndex selected = index(row, column);
  emit selectedPointChanged(selected);
  if (selected.isValid()) {
    emit dataChanged(selected, selected);
  }
}

QString Model::toString() const {
  QStringList lines;
  for (const core::PointF& point : _points) {
    // QString::number always writes a decimal point, whatever language is chosen, unlike the text
    // from data().
    lines << QString::number(point.x(), 'g', 6) + QLatin1Char('\t') + QString::number(point.y(), 'g', 6);
  }
  return lines.join(QLatin1Char('\n'));
}

// Missing fields read as 0 and further ones are ignored: "1 2" followed by "3" gives (1, 2) and
// (3, 0). The points are not sorted or checked against the ranges, and text without lines changes
// nothing.
void Model::fromString(const QString& text) {
  static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
  static const QRegularExpression space(QStringLiteral("\\s+"));
  Points points;
  for (const QString& line : text.split(lineBreak, Qt::SkipEmptyParts)) {
    const QStringList fields = line.split(space, Qt::SkipEmptyParts);
    points.append(core::PointF(readNumber(fields.value(0)), readNumber(fields.value(1))));
  }
  if (!points.isEmpty()) {
    setData(points);
  }
}

// A look-up that is set takes precedence even if it returns null. The stored action is held by a
// QPointer, which turns null when the action is destroyed.
QAction* Model::helpAction() const { return _helpLookup ? _helpLookup() : _helpAction.data(); }

void Model::setHelpAction(QAction* action) { _helpAction = action; }

void Model::setHelpLookup(std::function<QAction*()> lookup) { _helpLookup = std::move(lookup); }

} // namespace discreteapproximator
} // namespace qt
} // namespace tyk
