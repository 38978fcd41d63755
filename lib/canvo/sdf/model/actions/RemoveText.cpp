/*
 * Removes a text item from the model and adds the same item again on undo. The action keeps the
 * item's pointer, so undo needs no copy of the text or of any other data of the item.
 */
#include "canvo/sdf/model/actions/RemoveText.h"

#include <QCoreApplication>

#include "canvo/sdf/model/Model.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

RemoveText::RemoveText(Model* model, const ModelItemPtr& item) : Action(model, item, RemoveTextId, false) {
  Q_ASSERT(item->type() == TextType);
  setText(
      QCoreApplication::translate("canvo::sdf::model::actions::RemoveText", "Remove text \"%1\" from \"%2\".")
          .arg(item->data(TextRole).toString(), model->data(ModelIndex::null, NameRole).toString()));
}

void RemoveText::redo() { _model->removeTextItem(_modelItem); }

void RemoveText::undo() { _model->addTextItem(_modelItem); }

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo
