#ifndef CANVO_SDF_UNITDIALOG_STATEWIDGET_H
#define CANVO_SDF_UNITDIALOG_STATEWIDGET_H

#include <QList>
#include <QTabWidget>

#include "canvo/sdf/model/DataRole.h"
#include "canvo/sdf/model/Model.h"

namespace canvo {
namespace sdf {
namespace unitdialog {

class StateWidgetTable;

/// A block's inputs, outputs and internal state variables, one table per non-empty list on the
/// tabs "Inputs", "Outputs" and "Internal state" at the bottom.
class StateWidget : public QTabWidget {
  Q_OBJECT
public:
  StateWidget(const model::ModelPtr& model, const model::ModelIndex& index, QWidget* parent);

  /// Adds a table of the variables as a new tab; its tab index, or -1 (no table) for an empty list.
  int createStateWidgetTable(const QList<model::ModelIndex>& indexes);

  int inputsTab() const { return _inputsTab; }
  int outputsTab() const { return _outputsTab; }
  int stateVariablesTab() const { return _stateVariablesTab; }
  /// The table of a tab index; null for -1.
  StateWidgetTable* table(int tab) const;

public slots:
  void translate();

private:
  model::ModelPtr _model;
  int _inputsTab = -1;
  int _outputsTab = -1;
  int _stateVariablesTab = -1;
};

} // namespace unitdialog
} // namespace sdf
} // namespace canvo

#endif
