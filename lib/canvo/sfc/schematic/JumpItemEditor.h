#ifndef CANVO_SFC_SCHEMATIC_JUMPITEMEDITOR_H
#define CANVO_SFC_SCHEMATIC_JUMPITEMEDITOR_H

#include "canvo/graphics/ComboBox.h"

namespace canvo {
namespace sfc {
namespace schematic {

class JumpItem;
class Model;

/// The jump's destination, chosen from the steps it may lead to, or "TERMINATE".
class JumpItemEditor : public graphics::ComboBox {
  Q_OBJECT
public:
  JumpItemEditor(Model* scene, JumpItem* jump);

  /// Names sorted ignoring case (names equal but for case all kept, in their order).
  static QStringList sortedNames(QStringList names);

protected:
  bool acceptableValue() const override;
  void setValue() override;
  void getList() override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
  Model* _scene;
  JumpItem* _jump;
};

} // namespace schematic
} // namespace sfc
} // namespace canvo

#endif
