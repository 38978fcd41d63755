/*
 * Sets a named property of an item through the model and writes the remembered value back on undo.
 * Name and value travel together in one PropertyValue, since setData takes a single QVariant per
 * role.
 */
#include "canvo/sdf/model/actions/SetProperty.h"

#include <QCoreApplication>

#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/model/VariableItem.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

SetProperty::SetProperty(Model* model, const ModelItemPtr& item, const std::string& name,
                         const tyk::core::variant::Variant& value)
    : Action(model, item, SetPropertyId, false), _name(name), _newValue(value) {
  setText(QCoreApplication::translate("canvo::sdf::model::actions::SetProperty",
                                      "Set property \"%1\" of \"%2\" to \"%3\" in \"%4\".")
              .arg(QString::fromStdString(name), item->data(NameRole).toString(),
                   QString::fromStdString(value.toString()),
                   model->data(ModelIndex::null, NameRole).toString()));
}

void SetProperty::redo() {
  // The flag, not the value, tells that the old state was read, so an empty old value is not
  // mistaken for a missing one. Later redos keep what the first one found.
  if (!_haveOld) {
    if (auto* const variable = dynamic_cast<VariableItem*>(_modelItem.get())) {
      _oldValue = variable->getVariableProperty(_name);
    }
    _haveOld = true;
  }
  _model->setData(_modelItem->index(), QVariant::fromValue(PropertyValue(_name, _newValue)), PropertyRole);
}

void SetProperty::undo() {
  _model->setData(_modelItem->index(), QVariant::fromValue(PropertyValue(_name, _oldValue)), PropertyRole);
}

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo
