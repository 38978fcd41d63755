#ifndef CANVO_SDF_UNITDIALOG_STATEWIDGETTABLEDEBUGITEM_H
#define CANVO_SDF_UNITDIALOG_STATEWIDGETTABLEDEBUGITEM_H

#include "canvo/sdf/unitdialog/StateWidgetTableItem.h"

namespace canvo {
namespace sdf {
namespace unitdialog {

/// A cell showing whether the variable's "debug" property is "on" or "off".
class StateWidgetTableDebugItem : public StateWidgetTableItem {
  Q_OBJECT
public:
  StateWidgetTableDebugItem(const model::ModelPtr& model, const model::ModelIndex& index, model::DataRole role);

public slots:
  void on_dataChanged(const canvo::sdf::model::ModelIndex& index, canvo::sdf::model::DataRole role) override;
};

} // namespace unitdialog
} // namespace sdf
} // namespace canvo

#endif
