/*
 * Shows name and value pairs in a two-column table and keeps a map from name to value cell, so a
 * repeated name finds its row without a search through the table. The table owns the cells and the
 * map borrows pointers to them, so both must be emptied together.
 */
#include "vantel/uploader/Debug.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "tyk/qt/translation/Manager.h"

namespace vantel {
namespace uploader {

Debug::Debug(QWidget* parent) : QWidget(parent), _variableTable(new QTableWidget(0, 2, this)) {
  _variableTable->verticalHeader()->hide();
  _variableTable->horizontalHeader()->setStretchLastSection(true);
  auto* const layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_variableTable);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &Debug::translate);
  translate();
}

void Debug::translate() { _variableTable->setHorizontalHeaderLabels({tr("Name"), tr("Value")}); }

void Debug::init() {
  // Dropping the rows deletes their items; a name left in the map would make setValue() write
  // through a dangling pointer. The column headers survive this.
  _variableTable->setRowCount(0);
  _valueItems.clear();
}

void Debug::setValue(const QString& name, const QString& value) {
  const auto found = _valueItems.constFind(name);
  if (found != _valueItems.constEnd()) {
    found.value()->setText(value);
    return;
  }
  const int row = _variableTable->rowCount();
  _variableTable->insertRow(row);
  auto* const nameItem = new QTableWidgetItem(name);
  auto* const valueItem = new QTableWidgetItem(value);
  for (QTableWidgetItem* item : {nameItem, valueItem}) {
    // Without Qt::ItemIsEditable the user can select a cell but not change it.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  }
  _variableTable->setItem(row, 0, nameItem);
  _variableTable->setItem(row, 1, valueItem);
  _valueItems.insert(name, valueItem);
}

} // namespace uploader
} // namespace vantel
