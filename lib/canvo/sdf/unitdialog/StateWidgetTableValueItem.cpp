#include "canvo/sdf/unitdialog/StateWidgetTableValueItem.h"

#include "canvo/variablemanager/ValueText.h"
#include "tyk/core/variant/Variant.h"

namespace canvo {
namespace sdf {
namespace unitdialog {

namespace {
const Qt::ItemFlags ValueEditFlags = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

StateWidgetTableValueItem::StateWidgetTableValueItem(const model::ModelPtr& model,
                                                     const model::ModelIndex& index, model::DataRole role)
    : StateWidgetTableItem(model, index, role) {
  updateSelectableState();
}

void StateWidgetTableValueItem::on_dataChanged(const model::ModelIndex& index, model::DataRole role) {
  if (index != _index) {
    return;
  }
  switch (role) {
  case model::ValueRole:
  case model::ValueWrittenRole:
    // Numbers as the chosen language writes them.
    setText(variablemanager::shownValue(
        _model->data(_index, model::TypeNameRole).toString(),
        QString::fromStdString(
            _model->data(_index, model::ValueRole).value<tyk::core::variant::Variant>().toString())));
    break;
  case model::LineAttachedRole:
  case model::LineDetachedRole:
    updateSelectableState();
    break;
  default:
    break;
  }
}

void StateWidgetTableValueItem::updateSelectableState() {
  const bool editable = _model->data(_index, model::LineCountRole).toInt() == 0 ||
                        _model->data(_index, model::DirectionRole).toInt() != 0;
  Qt::ItemFlags itemFlags = flags() | Qt::ItemIsDragEnabled;
  setFlags(editable ? itemFlags | ValueEditFlags : itemFlags & ~ValueEditFlags);
}

} // namespace unitdialog
} // namespace sdf
} // namespace canvo
