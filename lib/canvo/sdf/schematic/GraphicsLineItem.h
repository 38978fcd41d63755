#ifndef CANVO_SDF_SCHEMATIC_GRAPHICSLINEITEM_H
#define CANVO_SDF_SCHEMATIC_GRAPHICSLINEITEM_H

#include <QLineF>

#include "tyk/qt/graphics/PolylineItem.h"

namespace canvo {
namespace sdf {
namespace schematic {

/// An open polyline that is easy to hit: a click counts up to about `epsilon` beside it, while
/// the rubber band selects it only where it touches the drawn stroke.
class GraphicsLineItem : public tyk::qt::graphics::PolylineItem {
public:
  explicit GraphicsLineItem(double epsilon);

  void setEpsilon(double epsilon);
  double epsilon() const { return _epsilon; }
  QRectF boundingRect() const override;
  bool contains(const QPointF& point) const override;
  bool collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const override;
  QLineF line() const;
  void setLine(const QLineF& line);

private:
  double _epsilon;
};

} // namespace schematic
} // namespace sdf
} // namespace canvo

#endif
