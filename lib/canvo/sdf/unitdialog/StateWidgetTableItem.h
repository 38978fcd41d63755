#ifndef CANVO_SDF_UNITDIALOG_STATEWIDGETTABLEITEM_H
#define CANVO_SDF_UNITDIALOG_STATEWIDGETTABLEITEM_H

#include <QObject>
#include <QTableWidgetItem>

#include "canvo/sdf/model/DataRole.h"
#include "canvo/sdf/model/Model.h"

namespace canvo {
namespace sdf {
namespace unitdialog {

/// A cell of a state table showing one role of one variable as text. It shows only what the model
/// reports; edits reach the model through undo commands and come back as notifications.
class StateWidgetTableItem : public QObject, public QTableWidgetItem {
  Q_OBJECT
public:
  StateWidgetTableItem(const model::ModelPtr& model, const model::ModelIndex& index, model::DataRole role);

  const model::ModelIndex& index() const { return _index; }
  model::DataRole role() const { return _role; }
  /// Brings text and flags up to date.
  void update();

public slots:
  virtual void on_dataChanged(const canvo::sdf::model::ModelIndex& index, canvo::sdf::model::DataRole role);

protected:
  model::ModelPtr _model;
  model::ModelIndex _index;
  model::DataRole _role;
};

} // namespace unitdialog
} // namespace sdf
} // namespace canvo

#endif
