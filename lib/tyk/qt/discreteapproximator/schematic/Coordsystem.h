#ifndef TYK_QT_DISCRETEAPPROXIMATOR_SCHEMATIC_COORDSYSTEM_H
#define TYK_QT_DISCRETEAPPROXIMATOR_SCHEMATIC_COORDSYSTEM_H

#include <QFont>
#include <QGraphicsItem>

class QGraphicsLineItem;
class QGraphicsPolygonItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;

namespace tyk {
namespace qt {
namespace discreteapproximator {
namespace schematic {

/// Axes with arrow heads, dashed lines at the maxima, captions and the four
/// range labels on white masks; all parts are child items.
class Coordsystem : public QGraphicsItem {
public:
  Coordsystem();

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  void setSceneRect(const QRectF& rect);
  void setMinMax(double xmin, double xmax, double ymin, double ymax);
  void setXAxisText(const QString& text);
  void setYAxisText(const QString& text);
  void updateLabelPos();
  void updateBoundingRect();

  const QGraphicsSimpleTextItem* xCaption() const;
  const QGraphicsSimpleTextItem* label(int i) const;

private:
  /// Shrinks the x caption until it fits the scene width; only once that width is known.
  void fitXCaption();
  /// Shrinks the y range labels until both fit the left margin beside the y axis.
  void fitYLabels();
  void placeCaptions();

  QRectF _sceneRect;
  QRectF _boundingRect;
  QGraphicsLineItem* _xAxis;
  QGraphicsLineItem* _yAxis;
  QGraphicsLineItem* _xMaxLine;
  QGraphicsLineItem* _yMaxLine;
  QGraphicsPolygonItem* _xArrow;
  QGraphicsPolygonItem* _yArrow;
  QGraphicsSimpleTextItem* _xCaption;
  QGraphicsSimpleTextItem* _yCaption;
  QFont _xCaptionFont;
  QFont _labelFont;
  /// xmin, xmax, ymin, ymax and their masks.
  QGraphicsSimpleTextItem* _labels[4];
  QGraphicsRectItem* _masks[4];
};

} // namespace schematic
} // namespace discreteapproximator
} // namespace qt
} // namespace tyk

#endif
