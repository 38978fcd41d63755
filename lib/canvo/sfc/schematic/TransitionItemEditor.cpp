/*
 * Edits a transition's condition in place on the chart. Gaining focus lifts the editor out of its
 * transition to the top level of the scene, and losing focus puts it back where it was. A changed
 * text goes into the model as an undoable action, not straight into the item. Both focus handlers
 * share a flag that makes them ignore focus events caused by their own change of parent.
 */
#include "canvo/sfc/schematic/TransitionItemEditor.h"

#include <QFocusEvent>
#include <QTextCursor>
#include <QTextDocument>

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
    // The connection reports only later changes, so the current mode is applied by hand next.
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
  // The index may no longer lead to an item; then nothing is pushed.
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
  // Focus returning from a popup or a window switch does not lift the editor. The parent check
  // keeps an already lifted editor from overwriting its saved position.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason &&
      parentItem() == _transition) {
    _savedPosition = pos();
    // Read before the parent goes: with the transition at (200, 100) and the editor at (50, 20) in
    // it, unscaled, this is (250, 120).
    const QPointF at = scenePos();
    _reparenting = true;
    setParentItem(nullptr);
    setPos(at);
    _reparenting = false;
  }
  LineEdit::focusInEvent(event);
  // An edit begun by a click, on the text or on the transition, takes the whole condition.
  if (event->reason() == Qt::MouseFocusReason || event->reason() == Qt::OtherFocusReason) {
    selectAll();
  }
  // A press on the text itself places the cursor after this: its release selects again.
  _selectAllOnRelease = event->reason() == Qt::MouseFocusReason;
}

void TransitionItemEditor::selectAll() {
  QTextCursor all(document());
  all.select(QTextCursor::Document);
  setTextCursor(all);
}

void TransitionItemEditor::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  LineEdit::mouseReleaseEvent(event);
  // The press placed the cursor where it hit; the edit it began takes the whole condition.
  if (_selectAllOnRelease && hasFocus()) {
    selectAll();
  }
  _selectAllOnRelease = false;
}

void TransitionItemEditor::focusOutEvent(QFocusEvent* event) {
  if (_reparenting) {
    return;
  }
  _selectAllOnRelease = false;
  _reparenting = true;
  if (parentItem() != _transition) {
    setParentItem(_transition);
    // The saved position is in the transition's coordinates, so the parent must be restored first.
    setPos(_savedPosition);
  }
  LineEdit::focusOutEvent(event);
  _reparenting = false;
}

} // namespace schematic
} // namespace sfc
} // namespace canvo
