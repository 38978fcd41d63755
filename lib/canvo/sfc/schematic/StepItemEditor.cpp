#include "canvo/sfc/schematic/StepItemEditor.h"

#include <QFocusEvent>
#include <QFont>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>

#include "canvo/sfc/model/actions/SetData.h"
#include "canvo/sfc/schematic/Model.h"
#include "canvo/sfc/schematic/StepItem.h"

namespace canvo {
namespace sfc {
namespace schematic {

StepItemEditor::StepItemEditor(Model* scene, StepItem* step)
    : LineEdit(step, scene->data(step->index(), sfc::model::NameRole).toString()), _scene(scene),
      _step(step) {
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
}

bool StepItemEditor::acceptableValue() const {
  return !_scene->isProtected() && _scene->model()->isAcceptableStepName(_step->index(), _text);
}

void StepItemEditor::setValue() {
  const sfc::model::ModelPtr model = _scene->model();
  const sfc::model::ModelItemPtr item = model->item(_step->index());
  if (!item || _scene->isProtected()) {
    return;
  }
  const QString text = tr("Set step name to \"%1\"").arg(_text, 0, QLatin1Char(' '));
  model->pushUndoAction(
      new sfc::model::actions::SetData(model.get(), item, _text, sfc::model::NameRole, text));
}

void StepItemEditor::focusInEvent(QFocusEvent* event) {
  // A protected chart is not edited.
  if (_scene->isProtected()) {
    clearFocus();
    return;
  }
  LineEdit::focusInEvent(event);
}

void StepItemEditor::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  event->accept();
  _step->emit_raiseSDFView();
}

void StepItemEditor::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
  if (!isEditing()) {
    event->ignore();
    return;
  }
  LineEdit::contextMenuEvent(event);
}

} // namespace schematic
} // namespace sfc
} // namespace canvo
