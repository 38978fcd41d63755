/*
 * Turns model notifications into the cell's text, ignoring those for another variable or another
 * role.
 */
#include "canvo/sdf/unitdialog/StateWidgetTableItem.h"

namespace canvo {
namespace sdf {
namespace unitdialog {

StateWidgetTableItem::StateWidgetTableItem(const model::ModelPtr& model, const model::ModelIndex& index,
                                           model::DataRole role)
    : QObject(nullptr), QTableWidgetItem(), _model(model), _index(index), _role(role) {}

void StateWidgetTableItem::update() {
  on_dataChanged(_index, _role);
  // Changes nothing in this class unless the cell shows that role; an override of the slot
  // receives the call too.
  on_dataChanged(_index, model::LineAttachedRole);
}

void StateWidgetTableItem::on_dataChanged(const model::ModelIndex& index, model::DataRole role) {
  if (index == _index && role == _role) {
    setText(_model->data(_index, _role).toString());
  }
}

} // namespace unitdialog
} // namespace sdf
} // namespace canvo
