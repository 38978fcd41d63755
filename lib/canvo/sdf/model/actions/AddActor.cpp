/*
 * Undo command for a block that already stands in the model when the command is made.
 */
#include "canvo/sdf/model/actions/AddActor.h"

#include <QCoreApplication>

#include "canvo/sdf/model/Model.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

AddActor::AddActor(Model* model, const ModelItemPtr& item) : Action(model, item, AddActorId, false) {
  setText(QCoreApplication::translate("canvo::sdf::model::actions::AddActor", "Add unit \"%1\" to \"%2\".")
              .arg(item->data(NameRole).toString(), model->data(ModelIndex::null, NameRole).toString()));
}

void AddActor::redo() {
  // QUndoStack calls redo as it pushes a command, so the block is looked up first and added only
  // after an undo has removed it.
  if (!_model->item(_modelItem->index())) {
    _model->addActorItem(_modelItem);
  }
}

void AddActor::undo() { _model->removeActorItem(_modelItem); }

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo
