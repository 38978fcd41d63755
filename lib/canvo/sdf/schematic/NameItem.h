#ifndef CANVO_SDF_SCHEMATIC_NAMEITEM_H
#define CANVO_SDF_SCHEMATIC_NAMEITEM_H

#include "canvo/graphics/LineEdit.h"

namespace canvo {
namespace sdf {
namespace schematic {

class ActorItem;
class Model;

/// The name label under a block, also its in-place rename editor: only a name no other block of
/// the diagram bears is taken, as one undoable step.
class NameItem : public graphics::LineEdit {
  Q_OBJECT
public:
  NameItem(Model* scene, ActorItem* block);

protected:
  bool acceptableValue() const override;
  void notifyValueRejected() const override;
  void setValue() override;
  void focusInEvent(QFocusEvent* event) override;

private:
  Model* _scene;
  ActorItem* _block;
};

} // namespace schematic
} // namespace sdf
} // namespace canvo

#endif
