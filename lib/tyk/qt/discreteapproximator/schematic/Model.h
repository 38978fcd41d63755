#ifndef TYK_QT_DISCRETEAPPROXIMATOR_SCHEMATIC_MODEL_H
#define TYK_QT_DISCRETEAPPROXIMATOR_SCHEMATIC_MODEL_H

#include <QGraphicsScene>
#include <QModelIndex>
#include <QSizeF>

#include <vector>

#include "tyk/core/PointF.h"

namespace tyk {
namespace qt {
namespace discreteapproximator {

class Model;

namespace schematic {

class Coordsystem;
class Cross;
class Line;
class Point;

/// The graphical picture of a point model: dots joined by lines in a scaled
/// coordinate system, continued flat beyond the first and last point. While a
/// dot is dragged, range and scale stay frozen; the release refits them.
class Model : public QGraphicsScene {
  Q_OBJECT
public:
  static const int _leftMargin = 50;
  static const int _rightMargin = 50;
  static const int _topMargin = 40;
  static const int _bottomMargin = 30;

  /// The scene becomes the point model's child.
  explicit Model(discreteapproximator::Model* model);
  ~Model() override;

  /// Adds the dot and line of a new row.
  void insertPoint(int row);
  /// Asks the point model for a new point at a scene position.
  void insertPoint(const QPointF& scenePos);
  void removePoint(int row);
  /// Places the dot of a row and refits the picture.
  void movePoint(int row);
  /// A drag step: moves the dot's point under the point model's edit rules.
  void movePoint(Point* dot, const QPointF& scenePos);
  void setSelectedPoint(Point* dot);
  void movementFinished();
  void setViewSize(const QSizeF& size);
  void updateScale();
  QPointF toSceneCoords(const core::PointF& point) const;
  core::PointF toDataCoords(const QPointF& scenePos) const;
  void updatePoints();
  void calcMinMaxCoords();
  void setShowPointEnabled(bool enabled);
  void setPoint(const core::PointF& point);
  void setXAxisText(const QString& text);
  void setYAxisText(const QString& text);
  discreteapproximator::Model* model() const;

  double xScale() const;
  double yScale() const;
  const std::vector<Point*>& points() const;
  const std::vector<Line*>& lines() const;
  const Cross* cross() const;
  const Coordsystem* coordsystem() const;

public slots:
  void on_modelReset();
  void on_dataChanged(const QModelIndex& first, const QModelIndex& last);
  void on_rowsInserted(const QModelIndex& parent, int first, int last);
  void on_rowsRemoved(const QModelIndex& parent, int first, int last);
  void on_selectedPointChanged(const QModelIndex& index);

private:
  void placePoint(int row);
  /// Lays every line between the dots where they are.
  void placeLines();
  void placeCross();
  void clearItems();
  /// Repositions everything even when the scale stays, as after a shifted range.
  void rescale(bool force);

  discreteapproximator::Model* _model;
  std::vector<Point*> _points;
  std::vector<Line*> _lines;
  double _xmin = 0;
  double _xmax = 0;
  double _ymin = 0;
  double _ymax = 0;
  double _xScale = 0;
  double _yScale = 0;
  QSizeF _viewSize;
  bool _moving = false;
  Coordsystem* _coordsystem;
  Cross* _cross;
};

} // namespace schematic
} // namespace discreteapproximator
} // namespace qt
} // namespace tyk

#endif
