#ifndef CANVO_SFC_SCHEMATIC_TRANSITIONITEMEDITOR_H
#define CANVO_SFC_SCHEMATIC_TRANSITIONITEMEDITOR_H

#include <QPointF>

#include "canvo/graphics/LineEdit.h"
#include "canvo/project/Project.h"

namespace canvo {
namespace sfc {
namespace schematic {

class Model;
class TransitionItem;

/// The transition's condition, edited in place. While it has the focus it is lifted out of the
/// transition so that it draws above every other item; in the debugging mode it cannot be
/// edited. The click that begins an edit selects the whole condition, so that the keys typed
/// next replace it (a new transition's "false", say); a click during the edit places the cursor.
class TransitionItemEditor : public graphics::LineEdit {
  Q_OBJECT
public:
  TransitionItemEditor(Model* scene, TransitionItem* transition);

public slots:
  void on_modeChanged(canvo::project::Project::Mode_t mode);

protected:
  /// Nothing is accepted while the chart is protected (it may have become so during the edit).
  bool acceptableValue() const override;
  void setValue() override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
  void selectAll();

  Model* _scene;
  TransitionItem* _transition;
  QPointF _savedPosition;
  bool _reparenting = false;
  /// The press that gave the focus has not been released yet.
  bool _selectAllOnRelease = false;
};

} // namespace schematic
} // namespace sfc
} // namespace canvo

#endif
