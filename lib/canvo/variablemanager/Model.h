#ifndef CANVO_VARIABLEMANAGER_MODEL_H
#define CANVO_VARIABLEMANAGER_MODEL_H

#include <map>

#include <QStandardItemModel>

#include "canvo/project/GlobalVariable.h"
#include "canvo/project/Project.h"

namespace canvo {
namespace variablemanager {

/// The project's global variables as a table of name, type, value and the value of the last run,
/// one row per variable, always sorted by name. It changes no variable itself: it follows the
/// project's signals. The last run's column is read-only; it is empty while a run goes on (the
/// value column shows the live values then) and before the first run.
class Model : public QStandardItemModel {
  Q_OBJECT
public:
  enum Column { NameColumn = 0, TypeColumn = 1, ValueColumn = 2, LastRunColumn = 3, ColumnCount = 4 };

  Model(QObject* parent, project::Project* project);

  project::Project* project() const { return _project; }
  /// The variable of the index's row, or null.
  project::GlobalVariablePtr variable(const QModelIndex& index) const;
  project::GlobalVariablePtr variable(int row) const;
  int numVariables() const { return rowCount(); }

public slots:
  void translate();
  void on_project_variableAdded(canvo::project::GlobalVariablePtr variable);
  void on_project_variableRemoved(canvo::project::GlobalVariablePtr variable);
  void on_project_variableNameChanged(canvo::project::GlobalVariablePtr variable);
  void on_project_variableTypeChanged(canvo::project::GlobalVariablePtr variable);
  void on_project_variableValueChanged(canvo::project::GlobalVariablePtr variable);
  void on_project_variableLastRunValueChanged(canvo::project::GlobalVariablePtr variable);
  void on_project_modeChanged(canvo::project::Project::Mode_t mode);

private:
  typedef std::map<QStandardItem*, project::GlobalVariablePtr> ItemToVariable;
  typedef std::map<project::GlobalVariablePtr, QStandardItem*> VariableToItem;

  /// The row's three cells, filled and flagged for the project's mode, in the maps.
  QList<QStandardItem*> makeRow(const project::GlobalVariablePtr& variable);
  /// The row before which a name belongs in the sorted table.
  int sortedRow(const QString& name) const;
  QStandardItem* cell(int column, const project::GlobalVariablePtr& variable) const;
  void setCellState(QStandardItem* item, int column, project::Project::Mode_t mode) const;
  QString cellText(int column, const project::GlobalVariablePtr& variable) const;

  project::Project* _project;
  ItemToVariable _itemToVariable[ColumnCount];
  VariableToItem _variableToItem[ColumnCount];
};

} // namespace variablemanager
} // namespace canvo

#endif
