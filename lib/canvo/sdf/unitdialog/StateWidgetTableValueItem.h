#ifndef CANVO_SDF_UNITDIALOG_STATEWIDGETTABLEVALUEITEM_H
#define CANVO_SDF_UNITDIALOG_STATEWIDGETTABLEVALUEITEM_H

#include "canvo/sdf/unitdialog/StateWidgetTableItem.h"

namespace canvo {
namespace sdf {
namespace unitdialog {

/// The value cell of a variable: its live value as text; not editable while the variable is an
/// input with a line attached (the line decides its value).
class StateWidgetTableValueItem : public StateWidgetTableItem {
  Q_OBJECT
public:
  StateWidgetTableValueItem(const model::ModelPtr& model, const model::ModelIndex& index, model::DataRole role);

  void updateSelectableState();

public slots:
  void on_dataChanged(const canvo::sdf::model::ModelIndex& index, canvo::sdf::model::DataRole role) override;

private:
  /// The value as the cell shows it: as its editor shows it.
  QString shownText() const;
};

} // namespace unitdialog
} // namespace sdf
} // namespace canvo

#endif
