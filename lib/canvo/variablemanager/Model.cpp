/*
 * Keeps a sorted table in step with the project's global variables. The constructor fills it once;
 * after that the project's signals drive each change through a slot, which finds the variable's
 * cells and rewrites them. Two maps per column, item to variable and variable to item, tie cells
 * to variables independently of row numbers, which change with each sort or insertion. The maps
 * must always be changed together, and the rows must stay sorted by name, because new rows are
 * placed by binary search.
 */
#include "canvo/variablemanager/Model.h"

#include <algorithm>

#include "canvo/variablemanager/ValueText.h"

namespace canvo {
namespace variablemanager {

using project::GlobalVariablePtr;
using project::Project;

namespace {

// Case counts, so "Zeta" comes before "alpha". sortedRow finds the right place only while this
// order agrees with the one sort() gives the rows.
bool nameLess(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; }

} // namespace

Model::Model(QObject* parent, Project* project) : QStandardItemModel(parent), _project(project) {
  setColumnCount(ColumnCount);
  setSortRole(Qt::DisplayRole);
  connect(_project, &Project::variableAdded, this, &Model::on_project_variableAdded);
  connect(_project, &Project::variableRemoved, this, &Model::on_project_variableRemoved);
  connect(_project, &Project::variableNameChanged, this, &Model::on_project_variableNameChanged);
  connect(_project, &Project::variableTypeChanged, this, &Model::on_project_variableTypeChanged);
  connect(_project, &Project::variableValueChanged, this, &Model::on_project_variableValueChanged);
  connect(_project, &Project::variableLastRunValueChanged, this,
          &Model::on_project_variableLastRunValueChanged);
  connect(_project, &Project::modeChanged, this, &Model::on_project_modeChanged);

  // All rows first and one sort: sorting after each of many rows costs far more.
  for (const GlobalVariablePtr& variable : _project->globalVariables()) {
    // A second row for the same variable would overwrite its entries in _variableToItem and leave
    // the first row's cells without updates.
    if (variable && !_variableToItem[NameColumn].count(variable)) {
      appendRow(makeRow(variable));
    }
  }
  sort(NameColumn, Qt::AscendingOrder);
  translate();
}

void Model::translate() {
  setHorizontalHeaderLabels({tr("Name"), tr("Type"), tr("Value"), tr("Last run")});
  if (QStandardItem* const header = horizontalHeaderItem(LastRunColumn)) {
    header->setToolTip(tr("Each variable's value when the last run ended, until the next start; the "
                          "value column holds what the project stores."));
  }
}

GlobalVariablePtr Model::variable(const QModelIndex& index) const {
  return index.isValid() ? variable(index.row()) : GlobalVariablePtr();
}

// The name cell stands for the whole row, so this works for an index in whichever column. A row
// outside the table has no item, and null is not a key of the map, so the result is a null
// variable.
GlobalVariablePtr Model::variable(int row) const {
  QStandardItem* const name = item(row, NameColumn);
  const auto it = _itemToVariable[NameColumn].find(name);
  return it == _itemToVariable[NameColumn].end() ? GlobalVariablePtr() : it->second;
}

// Null for a variable without a row; the slots rely on this to ignore signals about variables the
// table does not hold.
QStandardItem* Model::cell(int column, const GlobalVariablePtr& variable) const {
  const auto it = _variableToItem[column].find(variable);
  return it == _variableToItem[column].end() ? nullptr : it->second;
}

void Model::setCellState(QStandardItem* item, int column, Project::Mode_t mode) const {
  if (column == TypeColumn) {
    // Never chosen nor edited: the type is fixed once the variable exists.
    item->setFlags(Qt::NoItemFlags);
    return;
  }
  if (column == LastRunColumn) {
    // Shown and copied, never edited: the run's values are not the project's.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return;
  }
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
  // In edit mode both name and value can be edited. In run mode the name still can, but the value
  // cell is disabled; in other modes both are. The editable flag stays set throughout, as a
  // disabled cell is not edited anyway.
  const bool enabled = mode == Project::EditMode || (mode == Project::RunMode && column == NameColumn);
  item->setEnabled(enabled);
}

QString Model::cellText(int column, const GlobalVariablePtr& variable) const {
  switch (column) {
  case NameColumn:
    return variable->name();
  case TypeColumn:
    return variable->type();
  case ValueColumn:
    return shownValue(variable->type(), variable->valueString());
  default:
    return _project->getMode() == Project::EditMode
               ? shownValue(variable->type(), variable->lastRunValueString())
               : QString();
  }
}

// Registers the cells in both maps before they are in the table, so the caller must insert the
// returned row. The items belong to the model from then on, and the maps only point to them.
QList<QStandardItem*> Model::makeRow(const GlobalVariablePtr& variable) {
  QList<QStandardItem*> row;
  const Project::Mode_t mode = _project->getMode();
  for (int column = 0; column < ColumnCount; ++column) {
    auto* item = new QStandardItem(cellText(column, variable));
    setCellState(item, column, mode);
    _itemToVariable[column][item] = variable;
    _variableToItem[column][variable] = item;
    row.append(item);
  }
  return row;
}

// Needs a sorted table. With the rows a, c, e and the new name c, middle is 1 and c is not less
// than c, so low becomes 2; then c is less than e, so high becomes 2 and the new row goes after
// the equal name. An empty table gives 0.
int Model::sortedRow(const QString& name) const {
  // Binary search over the sorted name column: the row after the last name not above this one.
  int low = 0;
  int high = rowCount();
  while (low < high) {
    const int middle = (low + high) / 2;
    if (nameLess(name, item(middle, NameColumn)->text())) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

void Model::on_project_variableAdded(GlobalVariablePtr variable) {
  if (!variable || cell(NameColumn, variable)) {
    return;
  }
  // Inserted where it sorts, which keeps the table sorted as a sort after appending would.
  insertRow(sortedRow(variable->name()), makeRow(variable));
}

// The entries leave the maps before the row goes, because removeRow deletes the items they point
// to. Whoever looks up the variable during the removal's signals no longer finds it.
void Model::on_project_variableRemoved(GlobalVariablePtr variable) {
  QStandardItem* first = nullptr;
  for (int column = 0; column < ColumnCount; ++column) {
    const auto it = _variableToItem[column].find(variable);
    if (it == _variableToItem[column].end()) {
      continue;
    }
    if (!first) {
      first = it->second;
    }
    // This erase needs the item pointer held by the other map's entry, so it comes before that
    // entry is erased.
    _itemToVariable[column].erase(it->second);
    _variableToItem[column].erase(it);
  }
  if (first) {
    removeRow(first->row());
  }
}

void Model::on_project_variableNameChanged(GlobalVariablePtr variable) {
  if (QStandardItem* const name = cell(NameColumn, variable)) {
    name->setText(variable->name());
    // The new name may belong in another row, and the next insertion relies on sorted rows.
    sort(NameColumn, Qt::AscendingOrder);
  }
}

void Model::on_project_variableTypeChanged(GlobalVariablePtr variable) {
  if (QStandardItem* const type = cell(TypeColumn, variable)) {
    type->setText(variable->type());
    setCellState(type, TypeColumn, _project->getMode());
  }
}

void Model::on_project_variableValueChanged(GlobalVariablePtr variable) {
  if (QStandardItem* const value = cell(ValueColumn, variable)) {
    value->setText(cellText(ValueColumn, variable));
  }
}

void Model::on_project_variableLastRunValueChanged(GlobalVariablePtr variable) {
  if (QStandardItem* const lastRun = cell(LastRunColumn, variable)) {
    lastRun->setText(cellText(LastRunColumn, variable));
  }
}

void Model::on_project_modeChanged(Project::Mode_t mode) {
  bool renamed = false;
  for (const auto& entry : _variableToItem[NameColumn]) {
    const GlobalVariablePtr& variable = entry.first;
    for (int column = 0; column < ColumnCount; ++column) {
      QStandardItem* const item = cell(column, variable);
      setCellState(item, column, mode);
      // Outside edit mode only the flags and the last run's text change here. The other texts are
      // compared again on the return to edit mode.
      if (mode != Project::EditMode && column != LastRunColumn) {
        continue;
      }
      // For the last run's column the text depends on the project's own mode, not on the argument,
      // so the project must already have switched when it sends the signal.
      const QString text = cellText(column, variable);
      if (item->text() != text) {
        item->setText(text);
        renamed = renamed || column == NameColumn;
      }
    }
  }
  // One sort after the loop serves all changed names, and none is done when the names stayed as
  // they were.
  if (renamed) {
    sort(NameColumn, Qt::AscendingOrder);
  }
}

} // namespace variablemanager
} // namespace canvo
