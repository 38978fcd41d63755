#ifndef CANVO_SDF_UNITDIALOG_STATEWIDGETTABLETYPEITEM_H
#define CANVO_SDF_UNITDIALOG_STATEWIDGETTABLETYPEITEM_H

#include "canvo/project/Project.h"
#include "canvo/sdf/unitdialog/StateWidgetTableItem.h"

namespace canvo {
namespace sdf {
namespace unitdialog {

/// The type cell of a variable: its type name, editable while the type may be changed; lines
/// attached to or detached from the block and the project's mode can change that.
class StateWidgetTableTypeItem : public StateWidgetTableItem {
  Q_OBJECT
public:
  StateWidgetTableTypeItem(const model::ModelPtr& model, const model::ModelIndex& index, model::DataRole role);

  void updateFlags();

public slots:
  void on_dataChanged(const canvo::sdf::model::ModelIndex& index, canvo::sdf::model::DataRole role) override;
  void on_project_modeChanged(canvo::project::Project::Mode_t mode);
};

} // namespace unitdialog
} // namespace sdf
} // namespace canvo

#endif
