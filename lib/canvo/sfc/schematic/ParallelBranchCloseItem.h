#ifndef CANVO_SFC_SCHEMATIC_PARALLELBRANCHCLOSEITEM_H
#define CANVO_SFC_SCHEMATIC_PARALLELBRANCHCLOSEITEM_H

#include "canvo/sfc/schematic/ModelItem.h"

namespace canvo {
namespace sfc {
namespace schematic {

/// The closing bar of a parallel branching: a double line at y 5 and 7 across the branches.
class ParallelBranchCloseItem : public ModelItem {
  Q_OBJECT
public:
  static const double py;
  static const double lineDelta;

  ParallelBranchCloseItem(Model* scene, const sfc::model::ModelIndex& index);

  void updateLayout() override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  QRectF boundingRect() const override;
  QPainterPath shape() const override;
};

} // namespace schematic
} // namespace sfc
} // namespace canvo

#endif
