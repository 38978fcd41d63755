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
/// edited.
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

private:
  Model* _scene;
  TransitionItem* _transition;
  QPointF _savedPosition;
  bool _reparenting = false;
};

} // namespace schematic
} // namespace sfc
} // namespace canvo

#endif
