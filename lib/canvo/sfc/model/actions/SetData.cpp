/*
 * Writes one value to a chart item as an undoable action and keeps the previous value for the way
 * back.
 */
#include "canvo/sfc/model/actions/SetData.h"

namespace canvo {
namespace sfc {
namespace model {
namespace actions {

SetData::SetData(Model* model, const ModelItemPtr& item, const QVariant& value, DataRole role, CommandId id,
                 bool merge)
    : Action(model, id, merge), _item(item), _value(value), _role(role) {}

// This variant uses the general command id, passes false for merging and takes its own text.
SetData::SetData(Model* model, const ModelItemPtr& item, const QVariant& value, DataRole role,
                 const QString& text)
    : Action(model, SfcSetDataId, false), _item(item), _value(value), _role(role) {
  setText(text);
}

void SetData::redo() {
  if (!_item) {
    return;
  }
  // Read before the write, or undo would set the new value again.
  _oldValue = _model->data(_item->index(), _role);
  _model->setData(_item->index(), _value, _role);
}

void SetData::undo() {
  if (_item) {
    _model->setData(_item->index(), _oldValue, _role);
  }
}

} // namespace actions
} // namespace model
} // namespace sfc
} // namespace canvo
