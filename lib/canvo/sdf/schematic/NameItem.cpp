/*
 * Lets a block's name be edited in place and turns the result into an undoable command. The lock
 * is tested both on gaining focus and on storing, so a diagram locked in between still keeps its
 * name.
 */
#include "canvo/sdf/schematic/NameItem.h"

#include "canvo/sdf/model/actions/SetData.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "tessil/Log.h"

namespace canvo {
namespace sdf {
namespace schematic {

using namespace canvo::sdf::model;

NameItem::NameItem(Model* scene, ActorItem* block)
    : graphics::LineEdit(block, scene->data(block->index(), NameRole).toString()), _scene(scene), _block(block) {}

void NameItem::focusInEvent(QFocusEvent* event) {
  // A locked diagram's names are not edited.
  if (_scene->isLocked()) {
    clearFocus();
    return;
  }
  graphics::LineEdit::focusInEvent(event);
}

bool NameItem::acceptableValue() const {
  return _scene->model()->isUniqueActorName(toPlainText(), _block->index());
}

void NameItem::notifyValueRejected() const {
  tessil::Log::singleton() << "Function block name \"" << toPlainText().toStdString() << "\" is not unique." << '\n';
}

void NameItem::setValue() {
  if (_scene->isLocked()) {
    restoreValue();
    return;
  }
  const model::ModelPtr editor = _scene->model();
  // The old name is read before the push, while the model still holds it. The two-argument arg()
  // fills both places in one pass, so a block named "%2" appears literally in the undo text.
  const QString text = tr("Rename function block \"%1\" to \"%2\"")
                           .arg(_scene->data(_block->index(), NameRole).toString(), toPlainText());
  editor->pushUndoAction(new actions::SetData(editor.get(), editor->item(_block->index()), toPlainText(),
                                              NameRole, text));
}

} // namespace schematic
} // namespace sdf
} // namespace canvo
