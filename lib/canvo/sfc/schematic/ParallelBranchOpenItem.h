#ifndef CANVO_SFC_SCHEMATIC_PARALLELBRANCHOPENITEM_H
#define CANVO_SFC_SCHEMATIC_PARALLELBRANCHOPENITEM_H

#include "canvo/sfc/schematic/ModelItem.h"

namespace canvo {
namespace sfc {
namespace schematic {

/// The opening bar of a parallel branching: a double line at y 33 and 35 across the branches.
class ParallelBranchOpenItem : public ModelItem {
  Q_OBJECT
public:
  static const double py;

  ParallelBranchOpenItem(Model* scene, const sfc::model::ModelIndex& index);

  void updateLayout() override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  QRectF boundingRect() const override;
  QPainterPath shape() const override;
};

} // namespace schematic
} // namespace sfc
} // namespace canvo

#endif
