#ifndef CANVO_SFC_SCHEMATIC_STEPITEMEDITOR_H
#define CANVO_SFC_SCHEMATIC_STEPITEMEDITOR_H

#include "canvo/graphics/LineEdit.h"

namespace canvo {
namespace sfc {
namespace schematic {

class Model;
class StepItem;

/// The step's name, edited in place; a double click shows the step's subprogram instead.
class StepItemEditor : public graphics::LineEdit {
  Q_OBJECT
public:
  StepItemEditor(Model* scene, StepItem* step);

protected:
  /// Only what the chart's name rule accepts (not empty, not "TERMINATE", no other step's name).
  bool acceptableValue() const override;
  /// The name rule has written the line already.
  void notifyValueRejected() const override {}
  void setValue() override;
  void focusInEvent(QFocusEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
  /// The text's own menu only during an edit; otherwise the step's menu opens.
  void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
  Model* _scene;
  StepItem* _step;
};

} // namespace schematic
} // namespace sfc
} // namespace canvo

#endif
