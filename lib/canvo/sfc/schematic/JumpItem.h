#ifndef CANVO_SFC_SCHEMATIC_JUMPITEM_H
#define CANVO_SFC_SCHEMATIC_JUMPITEM_H

#include "canvo/sfc/schematic/ModelItem.h"

namespace canvo {
namespace sfc {
namespace schematic {

class JumpItemEditor;

/// A jump: an arrow to the right and the editor of its destination below it.
class JumpItem : public ModelItem {
  Q_OBJECT
public:
  JumpItem(Model* scene, const sfc::model::ModelIndex& index);

  void dataChanged(const QVariant& value, int role) override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  QRectF boundingRect() const override;

  JumpItemEditor* editor() const { return _editor; }

private:
  JumpItemEditor* _editor;
};

} // namespace schematic
} // namespace sfc
} // namespace canvo

#endif
