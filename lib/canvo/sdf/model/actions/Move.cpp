#include "canvo/sdf/model/actions/Move.h"

#include <QCoreApplication>

#include "canvo/Grid.h"
#include "canvo/sdf/model/Model.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

Move::Move(Model* model, const ModelItemPtr& item, const QPointF& position, bool merge)
    : SetData(model, item, onGrid(position, model->data(ModelIndex::null, GridSizeRole).toDouble()),
              PositionRole, QString(), MoveId, merge) {
  setText(
      QCoreApplication::translate("canvo::sdf::model::actions::Move", "Move \"%1\" to (%2, %3) in \"%4\".")
          .arg(item->data(NameRole).toString())
          .arg(position.x())
          .arg(position.y())
          .arg(model->data(ModelIndex::null, NameRole).toString()));
}

bool Move::mergeWith(const QUndoCommand* other) {
  const auto* const move = dynamic_cast<const Move*>(other);
  // Only a later move of the same item joins this one; another item's target would move ours.
  if (!move || !move->merge() || move->_modelItem != _modelItem) {
    return false;
  }
  _newValue = move->_newValue;
  return true;
}

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo
