#ifndef CANVO_SFC_SCHEMATIC_ALTERNATIVEBRANCHCLOSEITEM_H
#define CANVO_SFC_SCHEMATIC_ALTERNATIVEBRANCHCLOSEITEM_H

#include "canvo/sfc/schematic/ModelItem.h"

namespace canvo {
namespace sfc {
namespace schematic {

/// The closing bar of an alternative branching: one line at y 28 across the branches and a stub down to the
/// next row.
class AlternativeBranchCloseItem : public ModelItem {
  Q_OBJECT
public:
  static const double py;

  AlternativeBranchCloseItem(Model* scene, const sfc::model::ModelIndex& index);

  void updateLayout() override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  QRectF boundingRect() const override;
  QPainterPath shape() const override;
};

} // namespace schematic
} // namespace sfc
} // namespace canvo

#endif
