/*
 * Shows a variable's "debug" property as "on" or "off", reading it again when a change is reported
 * for the cell's own index and role.
 */
#include "canvo/sdf/unitdialog/StateWidgetTableDebugItem.h"

#include "canvo/sdf/model/VariableItem.h"

namespace canvo {
namespace sdf {
namespace unitdialog {

StateWidgetTableDebugItem::StateWidgetTableDebugItem(const model::ModelPtr& model, const model::ModelIndex& index,
                                                     model::DataRole role)
    : StateWidgetTableItem(model, index, role) {}

void StateWidgetTableDebugItem::on_dataChanged(const model::ModelIndex& index, model::DataRole role) {
  if (index != _index || role != _role) {
    return;
  }
  // An index with no VariableItem behind it gives a null pointer here and reads as "off".
  auto* const variable = dynamic_cast<model::VariableItem*>(_model->item(_index).get());
  const bool on = variable && variable->getVariableProperty("debug").toBool();
  setText(on ? tr("on") : tr("off"));
}

} // namespace unitdialog
} // namespace sdf
} // namespace canvo
