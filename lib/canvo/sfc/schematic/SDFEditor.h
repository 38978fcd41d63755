#ifndef CANVO_SFC_SCHEMATIC_SDFEDITOR_H
#define CANVO_SFC_SCHEMATIC_SDFEDITOR_H

#include "canvo/graphics/ComboBox.h"

namespace canvo {
namespace sfc {
namespace schematic {

class Model;
class StepItem;

/// The step's subprogram, chosen from the project's subprograms; "---" takes it away and the last
/// entry asks for a new subprogram for the step.
class SDFEditor : public graphics::ComboBox {
  Q_OBJECT
public:
  SDFEditor(StepItem* step, Model* scene);

  /// The list's last entry, "New subprogram…".
  static QString newSubprogramEntry();

  /// False while the chart runs or is protected: the list does not open then.
  bool isChangeable() const;

protected:
  /// Nothing is accepted while the chart is protected.
  bool acceptableValue() const override;
  void setValue() override;
  void getList() override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
  /// A choice has no menu of its own: the step's menu opens.
  void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
  StepItem* _step;
  Model* _scene;
};

} // namespace schematic
} // namespace sfc
} // namespace canvo

#endif
