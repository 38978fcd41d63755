#ifndef CANVO_SFC_SCHEMATIC_ALTERNATIVEBRANCHOPENITEM_H
#define CANVO_SFC_SCHEMATIC_ALTERNATIVEBRANCHOPENITEM_H

#include "canvo/sfc/schematic/ModelItem.h"

namespace canvo {
namespace sfc {
namespace schematic {

/// The opening bar of an alternative branching: one line at y 12 across the branches.
class AlternativeBranchOpenItem : public ModelItem {
  Q_OBJECT
public:
  static const double py;

  AlternativeBranchOpenItem(Model* scene, const sfc::model::ModelIndex& index);

  void updateLayout() override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  QRectF boundingRect() const override;
  QPainterPath shape() const override;
};

} // namespace schematic
} // namespace sfc
} // namespace canvo

#endif
