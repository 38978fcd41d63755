#include "canvo/sdf/unitdialog/StateWidgetTableValueItem.h"

#include "canvo/variablemanager/ValueText.h"
#include "plugin/gui/widgets/ValueEdit.h"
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
    setText(shownText());
    break;
  case model::LineAttachedRole:
  case model::LineDetachedRole:
    updateSelectableState();
    break;
  default:
    break;
  }
}

QString StateWidgetTableValueItem::shownText() const {
  const QString type = _model->data(_index, model::TypeNameRole).toString();
  const auto value = _model->data(_index, model::ValueRole).value<tyk::core::variant::Variant>();
  // A number as the editor opened on this cell shows it (3,402823e+38 in both, not 3,4028235e+38
  // beside it); every other value in its text form, numbers and flags as the chosen language writes them.
  if (!value.isEmpty() && (type == QLatin1String("float") || type == QLatin1String("double"))) {
    return plugin::gui::widgets::ValueEdit::floatText(value);
  }
  return variablemanager::shownValue(type, QString::fromStdString(value.toString()));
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
