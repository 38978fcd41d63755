/*
 * Writes size and position of a block through the model and swaps back to the values found just
 * before. Commands for one block can fuse, so that a run of changes is undone in one step.
 */
#include "canvo/sdf/model/actions/Resize.h"

#include <QCoreApplication>

#include "canvo/sdf/model/Model.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

Resize::Resize(Model* model, const ModelItemPtr& item, const QSize& size, const QPointF& position, bool merge)
    : Action(model, item, ResizeId, merge), _newPosition(position), _newSize(size) {
  setText(QCoreApplication::translate("canvo::sdf::model::actions::Resize",
                                      "Resize \"%1\" to (%2, %3) in \"%4\".")
              .arg(item->data(NameRole).toString())
              .arg(size.width())
              .arg(size.height())
              .arg(model->data(ModelIndex::null, NameRole).toString()));
}

void Resize::redo() {
  // Read on each redo, before the writes below overwrite the values that undo needs.
  _oldPosition = _model->data(_modelItem->index(), PositionRole).toPointF();
  _oldSize = _model->data(_modelItem->index(), SizeRole).toSize();
  _model->setData(_modelItem->index(), _newSize, SizeRole);
  _model->setData(_modelItem->index(), _newPosition, PositionRole);
}

void Resize::undo() {
  _model->setData(_modelItem->index(), _oldSize, SizeRole);
  _model->setData(_modelItem->index(), _oldPosition, PositionRole);
}

bool Resize::mergeWith(const QUndoCommand* other) {
  const auto* const resize = dynamic_cast<const Resize*>(other);
  // Only a later resize of the same block joins this one.
  if (!resize || !resize->merge() || resize->_modelItem != _modelItem) {
    return false;
  }
  // The old values stay those of the first command: 40x40 resized to 50x50 and then to 60x60 goes
  // back to 40x40 on undo.
  _newSize = resize->_newSize;
  _newPosition = resize->_newPosition;
  return true;
}

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo
