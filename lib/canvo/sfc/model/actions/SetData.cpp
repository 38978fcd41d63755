#include "canvo/sfc/model/actions/SetData.h"

namespace canvo {
namespace sfc {
namespace model {
namespace actions {

SetData::SetData(const ModelPtr& model, const ModelIndex& item, const QVariant& value, int role,
                 const QString& text)
    : Action(project::actions::Action::SfcSetDataId, false), _model(model), _item(item), _value(value),
      _role(role) {
  setText(text);
}

void SetData::redo() {
  if (!_oldKnown) {
    _old = _model->data(_item, _role);
    _oldKnown = true;
  }
  _model->setData(_item, _value, _role);
}

void SetData::undo() { _model->setData(_item, _old, _role); }

} // namespace actions
} // namespace model
} // namespace sfc
} // namespace canvo
