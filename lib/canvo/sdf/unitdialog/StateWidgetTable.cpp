/*
 * Fills a table with one row per model index and keeps its cells in step with the model while it
 * is shown. The constructor creates the cells and header items, then translate() writes the header
 * texts and sets the minimum width. Showing the table connects the cells to the model's
 * dataChanged and refreshes them; hiding disconnects them, so changes made meanwhile appear at the
 * next show. Editing is left to the delegate, which finds a variable by its row number.
 */
#include "canvo/sdf/unitdialog/StateWidgetTable.h"

#include <algorithm>

#include <QHeaderView>
#include <QScrollBar>

#include "canvo/project/Project.h"
#include "canvo/project/settings/Skill.h"
#include "canvo/sdf/unitdialog/StateWidgetTableDelegate.h"
#include "canvo/sdf/unitdialog/StateWidgetTableTypeItem.h"
#include "canvo/sdf/unitdialog/StateWidgetTableValueItem.h"
#include "tyk/qt/translation/Manager.h"

namespace canvo {
namespace sdf {
namespace unitdialog {

namespace {

const int RowHeight = 18;

// False without a project or without its skill, which leaves the table with the value column
// alone.
bool advancedTypeSystem(const model::ModelPtr& model) {
  project::Project* const project = model->project();
  return project && project->skill() &&
         project->skill()->isTypeSystemFeatureEnabled(project::settings::Skill::SKILL_ADVANCED);
}

} // namespace

StateWidgetTable::StateWidgetTable(const model::ModelPtr& model, const std::vector<model::ModelIndex>& indexes,
                                   QWidget* parent)
    : QTableWidget(int(indexes.size()), 1, parent), _model(model), _indexes(indexes),
      _advanced(advancedTypeSystem(model)) {
  setColumnCount(_advanced ? 2 : 1);
  QStringList names;
  for (const model::ModelIndex& index : _indexes) {
    // The row's name as the user thinks of it ("sensor (0 ahead ... 8)" for a sensor's number).
    names << model->data(index, model::CaptionRole).toString();
  }
  setVerticalHeaderLabels(names);
  // The delegate gets the same list in the same order, since it maps a row number straight to an
  // index. A view does not own its delegate, so the table is passed as its parent.
  setItemDelegate(new StateWidgetTableDelegate(model, _indexes, this));
  verticalHeader()->setMinimumSectionSize(RowHeight);
  verticalHeader()->setDefaultSectionSize(RowHeight);
  for (int row = 0; row < int(_indexes.size()); ++row) {
    auto* const value = new StateWidgetTableValueItem(model, _indexes[row], model::ValueRole);
    value->update();
    // The table takes ownership of the cell.
    setItem(row, 0, value);
    if (_advanced) {
      auto* const type = new StateWidgetTableTypeItem(model, _indexes[row], model::TypeNameRole);
      type->update();
      setItem(row, 1, type);
    }
    setRowHeight(row, RowHeight);
  }
  // The type column as wide as its header and its type names, in either language; the values take
  // the rest of the width: at the dialog's narrowest width no column runs past the table.
  horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  if (_advanced) {
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  }
  // CurrentChanged opens an editor as soon as a cell becomes current, without a double click.
  setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  setSelectionMode(QAbstractItemView::NoSelection);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &StateWidgetTable::translate);
  // Runs last because it skips rows that have no header item yet and measures the finished cells.
  translate();
}

void StateWidgetTable::translate() {
  QStringList headers{tr("Value")};
  if (_advanced) {
    headers << tr("Type");
  }
  setHorizontalHeaderLabels(headers);
  for (int row = 0; row < int(_indexes.size()); ++row) {
    if (QTableWidgetItem* const header = verticalHeaderItem(row)) {
      header->setText(_model->data(_indexes[row], model::CaptionRole).toString());
      header->setToolTip(_model->data(_indexes[row], model::ToolTipRole).toString());
    }
  }
  keepRoomForTheValues();
}

void StateWidgetTable::keepRoomForTheValues() {
  // Example: names 120, frame 1, scroll bar 16, a value column with the larger of 40 and 60 and a
  // type column with the larger of 35 and 50 make 120 + 2 + 16 + 60 + 50 = 248 pixels. The scroll
  // bar counts even while it is hidden.
  int width = verticalHeader()->sizeHint().width() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < columnCount(); ++column) {
    width += std::max(horizontalHeader()->sectionSizeHint(column), sizeHintForColumn(column));
  }
  setMinimumWidth(width);
}

void StateWidgetTable::connectTableWidgetItem(int row, int column) {
  if (auto* const cell = dynamic_cast<StateWidgetTableItem*>(item(row, column))) {
    // The unique connection keeps a repeated call from making the slot run twice per change. The
    // slot is virtual, so a subclass's override is what runs.
    connect(_model.get(), &model::Model::dataChanged, cell, &StateWidgetTableItem::on_dataChanged,
            Qt::UniqueConnection);
  }
}

void StateWidgetTable::updateTableWidgetItem(int row, int column) {
  if (auto* const cell = dynamic_cast<StateWidgetTableItem*>(item(row, column))) {
    cell->update();
  }
}

void StateWidgetTable::disconnectTableWidgetItem(int row, int column) {
  if (auto* const cell = dynamic_cast<StateWidgetTableItem*>(item(row, column))) {
    // Must name the same signal and slot as the connect, or a hidden cell would go on following
    // the model.
    disconnect(_model.get(), &model::Model::dataChanged, cell, &StateWidgetTableItem::on_dataChanged);
  }
}

void StateWidgetTable::showEvent(QShowEvent* event) {
  for (int row = 0; row < rowCount(); ++row) {
    for (int column = 0; column < columnCount(); ++column) {
      connectTableWidgetItem(row, column);
      updateTableWidgetItem(row, column);
    }
  }
  // The font and style the table is shown with measure its names.
  keepRoomForTheValues();
  QTableWidget::showEvent(event);
}

void StateWidgetTable::hideEvent(QHideEvent* event) {
  for (int row = 0; row < rowCount(); ++row) {
    for (int column = 0; column < columnCount(); ++column) {
      disconnectTableWidgetItem(row, column);
    }
  }
  QTableWidget::hideEvent(event);
}

} // namespace unitdialog
} // namespace sdf
} // namespace canvo
