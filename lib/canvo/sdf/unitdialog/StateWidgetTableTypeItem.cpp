/*
 * Keeps the type cell of one variable in step with the model: the text comes from TypeNameRole,
 * the edit flags from TypeChangeableRole, and a change of the project's mode re-reads just the
 * flags.
 */
#include "canvo/sdf/unitdialog/StateWidgetTableTypeItem.h"

namespace canvo {
namespace sdf {
namespace unitdialog {

namespace {
const Qt::ItemFlags EditFlags = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

StateWidgetTableTypeItem::StateWidgetTableTypeItem(const model::ModelPtr& model, const model::ModelIndex& index,
                                                   model::DataRole role)
    : StateWidgetTableItem(model, index, role) {
  if (project::Project* const project = model->project()) {
    connect(project, &project::Project::modeChanged, this, &StateWidgetTableTypeItem::on_project_modeChanged);
  }
}

void StateWidgetTableTypeItem::on_dataChanged(const model::ModelIndex& index, model::DataRole role) {
  const bool own = index == _index && role == _role;
  const bool sameBlock = (role == model::LineAttachedRole || role == model::LineDetachedRole) &&
                         _model->data(index, model::OwnerActorRole).value<model::ModelIndex>() ==
                             _model->data(_index, model::OwnerActorRole).value<model::ModelIndex>();
  // A line put on or taken off a sibling variable of the same block refreshes this cell too, so
  // the test compares owners, not just indexes.
  if (own || sameBlock) {
    setText(_model->data(_index, model::TypeNameRole).toString());
    updateFlags();
  }
}

void StateWidgetTableTypeItem::on_project_modeChanged(project::Project::Mode_t) { updateFlags(); }

void StateWidgetTableTypeItem::updateFlags() {
  const bool changeable = _model->data(_index, model::TypeChangeableRole).toBool();
  // Clearing EditFlags also takes away selectable and enabled; flags outside that set stay.
  setFlags(changeable ? flags() | EditFlags : flags() & ~EditFlags);
}

} // namespace unitdialog
} // namespace sdf
} // namespace canvo
