/*
 * Writes one value under one role and writes the former value back on undo. Both directions go
 * through the model's setData; the constructors differ in whether the caller supplies the former
 * value.
 */
#include "canvo/sdf/model/actions/SetData.h"

#include "canvo/sdf/model/Model.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

SetData::SetData(Model* model, const ModelItemPtr& item, const QVariant& value, DataRole role,
                 const QString& text, CommandId id, bool merge)
    : Action(model, item, id, merge), _newValue(value), _role(role) {
  Q_ASSERT(model && item);
  setText(text);
}

SetData::SetData(Model* model, const ModelItemPtr& item, const QVariant& value, const QVariant& oldValue,
                 DataRole role, const QString& text, CommandId id, bool merge)
    : Action(model, item, id, merge), _newValue(value), _oldValue(oldValue), _role(role) {
  Q_ASSERT(model && item);
  setText(text);
}

void SetData::redo() {
  // A null old value counts as not given and is read before the write below, which would otherwise
  // replace it.
  if (_oldValue.isNull()) {
    _oldValue = _model->data(_modelItem->index(), _role);
  }
  _model->setData(_modelItem->index(), _newValue, _role);
}

void SetData::undo() { _model->setData(_modelItem->index(), _oldValue, _role); }

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo
