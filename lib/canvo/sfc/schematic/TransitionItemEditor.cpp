#include "canvo/sfc/schematic/TransitionItemEditor.h"

#include <QFocusEvent>

#include "canvo/sfc/model/actions/SetData.h"
#include "canvo/sfc/schematic/Model.h"
#include "canvo/sfc/schematic/TransitionItem.h"

namespace canvo {
namespace sfc {
namespace schematic {

TransitionItemEditor::TransitionItemEditor(Model* scene, TransitionItem* transition)
    : LineEdit(transition, scene->data(transition->index(), sfc::model::ConditionRole).toString()),
      _scene(scene), _transition(transition) {
  if (project::Project* const project = scene->model()->project()) {
    connect(project, &project::Project::modeChanged, this, &TransitionItemEditor::on_modeChanged);
    on_modeChanged(project->getMode());
  }
}

void TransitionItemEditor::on_modeChanged(canvo::project::Project::Mode_t mode) {
  setTextInteractionFlags(mode == project::Project::DebugMode ? Qt::NoTextInteraction
                                                              : Qt::TextEditorInteraction);
}

bool TransitionItemEditor::acceptableValue() const { return !_scene->isProtected(); }

void TransitionItemEditor::setValue() {
  const sfc::model::ModelPtr model = _scene->model();
  const sfc::model::ModelItemPtr item = model->item(_transition->index());
  if (!item || _scene->isProtected()) {
    return;
  }
  const QString text = tr("Set transition condition to \"%1\"").arg(_text, 0, QLatin1Char(' '));
  model->pushUndoAction(
      new sfc::model::actions::SetData(model.get(), item, _text, sfc::model::ConditionRole, text));
}

void TransitionItemEditor::focusInEvent(QFocusEvent* event) {
  if (_reparenting) {
    return;
  }
  if (_scene->isProtected()) {
    clearFocus();
    return;
  }
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason &&
      parentItem() == _transition) {
    _savedPosition = pos();
    const QPointF at = scenePos();
    _reparenting = true;
    setParentItem(nullptr);
    setPos(at);
    _reparenting = false;
  }
  LineEdit::focusInEvent(event);
}

void TransitionItemEditor::focusOutEvent(QFocusEvent* event) {
  if (_reparenting) {
    return;
  }
  _reparenting = true;
  if (parentItem() != _transition) {
    setParentItem(_transition);
    setPos(_savedPosition);
  }
  LineEdit::focusOutEvent(event);
  _reparenting = false;
}

} // namespace schematic
} // namespace sfc
} // namespace canvo
