#ifndef CANVO_SDF_SCHEMATIC_LINEITEM_H
#define CANVO_SDF_SCHEMATIC_LINEITEM_H

#include "canvo/routing/ConnRef.h"
#include "canvo/sdf/schematic/GraphicsLineItem.h"
#include "canvo/sdf/schematic/ModelItem.h"

namespace canvo {
namespace sdf {
namespace schematic {

/// One connection line of the diagram, drawn along the orthogonal route that the scene's router
/// computes between its two end points.
class LineItem : public GraphicsLineItem, public ModelItem {
public:
  LineItem(Model* scene, ModelItem* parent, const model::ModelIndex& index);
  ~LineItem() override;

  void dataChanged(const QVariant& value, model::DataRole role) override;
  /// The tool tip says what the line converts; its ends call this when their types change.
  void updateToolTip();
  /// Routed: new ends for the router, drawn at its next transaction; else drawn straight at once.
  void setLine(const QLineF& line, bool routed);
  void updatePolygon();
  static void rerouteCb(void* context);
  routing::ConnRef* connector() const { return _connector; }

  /// The line, and where it converts its values (a float into a bool input) an orange ring around
  /// the input's square at its end: drawn by the line, above its own end, so that nothing hides it.
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

protected:
  void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
  routing::ConnRef* _connector = nullptr;
};

QPointF point2QPoint(const routing::Point& point);

} // namespace schematic
} // namespace sdf
} // namespace canvo

#endif
