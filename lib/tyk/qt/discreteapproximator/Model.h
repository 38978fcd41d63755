#ifndef TYK_QT_DISCRETEAPPROXIMATOR_MODEL_H
#define TYK_QT_DISCRETEAPPROXIMATOR_MODEL_H

#include <QAbstractTableModel>
#include <QPointer>
#include <QString>

#include <functional>

#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"

class QAction;

namespace tyk {
namespace qt {
namespace discreteapproximator {

/// The points of a curve edited by the curve editor, one row per point with
/// x in column 0 and y in column 1. Edits keep x non-decreasing and inside the
/// ranges; whole lists and clipboard imports are taken as they are.
class Model : public QAbstractTableModel {
  Q_OBJECT
public:
  typedef core::Vector<core::PointF> Points;

  explicit Model(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  /// Edit role only; applies the edit rules and reports whether the value was taken.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  /// Replaces all points; an empty list installs the default curve. An equal list changes nothing.
  void setData(const Points& points);
  Points data() const;
  core::PointF data(int row) const;

  double xmin() const;
  double xmax() const;
  double ymin() const;
  double ymax() const;
  /// Existing points are left as they are.
  void setXRange(double min, double max);
  void setYRange(double min, double max);
  static double absoluteMinimum();
  static double absoluteMaximum();

  /// Moves a point under the edit rules, each coordinate on its own.
  void movePoint(int row, const core::PointF& point);
  void insertPointBefore(int row);
  void insertPointAfter(int row);
  /// Inserts a point between its x neighbours.
  void insertPoint(const core::PointF& point);
  /// The last point is never removed.
  void removePoint(int row);
  void setSelectedPoint(int row, int column);

  /// One "x<tab>y" line per point, 6 significant digits.
  QString toString() const;
  /// Reads lines of two numbers separated by white space; what is no number reads as 0.
  void fromString(const QString& text);

  /// The action the context menu ends with: the look-up's answer when one is set, else the action.
  QAction* helpAction() const;
  void setHelpAction(QAction* action);
  /// Asked each time the menu opens, so that a help action shared with other places shows this
  /// editor's own topic.
  void setHelpLookup(std::function<QAction*()> lookup);

  /// A number typed or pasted by the user, in the C locale; text that is no
  /// finite number reads as 0.
  static double readNumber(const QString& text);
  /// The curve a new editor starts with: tanh from -2 to 2 in steps of 0.2.
  static Points defaultCurve();

signals:
  void modelDataChanged();
  void selectedPointChanged(const QModelIndex& index);

private:
  bool validIndex(const QModelIndex& index) const;
  /// Applies one coordinate under the edit rules and reports the changed cell.
  bool applyEdit(int row, int column, double value);
  void insertGeneratedPoint(int row);

  Points _points;
  int _selectedRow = -1;
  double _xmin;
  double _xmax;
  double _ymin;
  double _ymax;
  QPointer<QAction> _helpAction;
  std::function<QAction*()> _helpLookup;
};

} // namespace discreteapproximator
} // namespace qt
} // namespace tyk

#endif
