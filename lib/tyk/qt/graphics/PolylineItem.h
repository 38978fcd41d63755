#ifndef TYK_QT_GRAPHICS_POLYLINEITEM_H
#define TYK_QT_GRAPHICS_POLYLINEITEM_H

#include <QGraphicsPolygonItem>

namespace tyk {
namespace qt {
namespace graphics {

/// A polygon item drawn as an open polyline: the last point is not joined to the first.
class PolylineItem : public QGraphicsPolygonItem {
public:
  /// The item joins the scene when one is given.
  explicit PolylineItem(QGraphicsItem* parent = nullptr, QGraphicsScene* scene = nullptr);
  PolylineItem(const QPolygonF& polygon, QGraphicsItem* parent = nullptr, QGraphicsScene* scene = nullptr);

  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;
};

} // namespace graphics
} // namespace qt
} // namespace tyk

#endif
