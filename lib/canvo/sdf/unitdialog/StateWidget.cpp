/*
 * Shows a block's variables in up to three tables on the tabs of a tab widget. The constructor
 * reads three index lists from the model and builds a table for each non-empty one, so the stored
 * tab numbers depend on which lists are empty. The titles come from translate() alone, which runs
 * at the end of construction and on each language change.
 */
#include "canvo/sdf/unitdialog/StateWidget.h"

#include <vector>

#include "canvo/sdf/unitdialog/StateWidgetTable.h"
#include "tyk/qt/translation/Manager.h"

namespace canvo {
namespace sdf {
namespace unitdialog {

StateWidget::StateWidget(const model::ModelPtr& model, const model::ModelIndex& index, QWidget* parent)
    : QTabWidget(parent), _model(model) {
  setTabPosition(QTabWidget::South);
  setTabShape(QTabWidget::Triangular);
  // The tabs side by side in either language: the dialog is as wide as their texts.
  setUsesScrollButtons(false);
  setElideMode(Qt::ElideNone);
  _inputsTab = createStateWidgetTable(model->data(index, model::InputConnectorsRole).value<model::ModelIndexList>());
  _outputsTab = createStateWidgetTable(model->data(index, model::OutputConnectorsRole).value<model::ModelIndexList>());
  _stateVariablesTab =
      createStateWidgetTable(model->data(index, model::StateVariablesRole).value<model::ModelIndexList>());
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &StateWidget::translate);
  translate();
}

// Tabs are numbered in call order: with no inputs, two outputs and one state variable the
// constructor's three calls return -1, 0 and 1.
int StateWidget::createStateWidgetTable(const QList<model::ModelIndex>& indexes) {
  if (indexes.isEmpty()) {
    return -1;
  }
  const std::vector<model::ModelIndex> rows(indexes.begin(), indexes.end());
  // The title stays empty until translate() sets it.
  return addTab(new StateWidgetTable(_model, rows, this), QString());
}

StateWidgetTable* StateWidget::table(int tab) const { return tab < 0 ? nullptr : qobject_cast<StateWidgetTable*>(widget(tab)); }

void StateWidget::translate() {
  if (_inputsTab >= 0) {
    setTabText(_inputsTab, tr("Inputs"));
  }
  if (_outputsTab >= 0) {
    setTabText(_outputsTab, tr("Outputs"));
  }
  if (_stateVariablesTab >= 0) {
    setTabText(_stateVariablesTab, tr("Internal state"));
  }
}

} // namespace unitdialog
} // namespace sdf
} // namespace canvo
