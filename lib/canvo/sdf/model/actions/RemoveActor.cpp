/*
 * Undo command that takes a block out of the model; the base's shared pointer keeps the item alive
 * until undo.
 */
#include "canvo/sdf/model/actions/RemoveActor.h"

#include <QCoreApplication>

#include "canvo/sdf/model/Model.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

RemoveActor::RemoveActor(Model* model, const ModelItemPtr& item) : Action(model, item, RemoveActorId, false) {
  Q_ASSERT(item->type() == ActorType);
  setText(QCoreApplication::translate("canvo::sdf::model::actions::RemoveActor", "Remove \"%1\" from \"%2\".")
              .arg(item->data(NameRole).toString(), model->data(ModelIndex::null, NameRole).toString()));
}

void RemoveActor::redo() { _model->removeActorItem(_modelItem); }

// Puts back the block alone. Its nets return when the earlier commands that removed them are
// undone in turn.
void RemoveActor::undo() { _model->addActorItem(_modelItem); }

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo
