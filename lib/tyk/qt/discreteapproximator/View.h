#ifndef TYK_QT_DISCRETEAPPROXIMATOR_VIEW_H
#define TYK_QT_DISCRETEAPPROXIMATOR_VIEW_H

#include <QTabWidget>

#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"

class QAction;

namespace tyk {
namespace qt {
namespace discreteapproximator {

class Model;
class TableView;

namespace schematic {
class Model;
class View;
} // namespace schematic

/// The curve editor: a graphics tab and a table tab over one point model.
class View : public QTabWidget {
  Q_OBJECT
public:
  explicit View(QWidget* parent = nullptr);

  core::Vector<core::PointF> data() const;
  void setData(const core::Vector<core::PointF>& points);
  void setXRange(double min, double max);
  void setYRange(double min, double max);
  void setHelpAction(QAction* action);
  /// See Model::setHelpLookup.
  void setHelpLookup(std::function<QAction*()> lookup);
  static double absoluteMinimum();
  static double absoluteMaximum();

  /// The operating point: a cross kept inside the drawn range.
  void setShowPointEnabled(bool enabled);
  void setPoint(const core::PointF& point);
  void setPoint(double x, double y);
  void setXAxisText(const QString& text);
  void setYAxisText(const QString& text);

  Model* model() const;
  schematic::Model* scene() const;
  schematic::View* graphicsView() const;
  TableView* tableView() const;

signals:
  void dataChanged();

public slots:
  void translate();

private:
  Model* _model;
  schematic::Model* _scene;
  schematic::View* _graphicsView;
  TableView* _tableView;
};

} // namespace discreteapproximator
} // namespace qt
} // namespace tyk

#endif
