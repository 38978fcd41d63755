/*
 * Lets the user edit listeners in a table and turns each cell edit into signals. The cellChanged
 * signal comes after the old text is gone, so the current row's address and port are remembered
 * when the row is entered and serve as the old listener. Changes made by the code itself run with
 * the table's signals blocked, so they are not taken for edits.
 */
#include "Listeners.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "DialogText.h"

namespace dxudp {

Listeners::Listeners(QWidget* parent) : QWidget(parent), _table(new QTableWidget(this)) {
  _table->setObjectName(QStringLiteral("table"));
  _table->setColumnCount(2);
  _table->verticalHeader()->hide();
  _table->horizontalHeader()->setStretchLastSection(true);
  auto* const layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_table);
  appendEmptyRow();
  connect(_table, &QTableWidget::currentCellChanged, this, &Listeners::on_table_currentCellChanged);
  connect(_table, &QTableWidget::cellChanged, this, &Listeners::on_table_cellChanged);
}

Listeners::~Listeners() = default;

void Listeners::appendEmptyRow() {
  const QSignalBlocker blocker(_table);
  const int row = _table->rowCount();
  _table->insertRow(row);
  _table->setItem(row, 0, new QTableWidgetItem());
  _table->setItem(row, 1, new QTableWidgetItem());
}

void Listeners::set(const tyk::core::StringList& entries) {
  const QSignalBlocker blocker(_table);
  _table->setRowCount(0);
  // One row more than entries: three entries fill rows 0 to 2, and row 3 stays empty for input.
  _table->setRowCount(static_cast<int>(entries.size()) + 1);
  int row = 0;
  for (const std::string& entry : entries) {
    const dxdialog::ListenerEntry listener = dxdialog::splitListener(QString::fromStdString(entry));
    _table->setItem(row, 0, new QTableWidgetItem(listener.address));
    _table->setItem(row, 1, new QTableWidgetItem(listener.port));
    ++row;
  }
  _table->setItem(row, 0, new QTableWidgetItem());
  _table->setItem(row, 1, new QTableWidgetItem());
}

void Listeners::setColumnHeaderText(int column, const QString& text) {
  QTableWidgetItem* header = _table->horizontalHeaderItem(column);
  if (!header) {
    header = new QTableWidgetItem;
    _table->setHorizontalHeaderItem(column, header);
  }
  header->setText(text);
}

// A missing item, also for row -1 when no cell is current, reads as empty text.
QString Listeners::cellText(int row, int column) const {
  const QTableWidgetItem* const item = _table->item(row, column);
  return item ? item->text() : QString();
}

void Listeners::on_table_currentCellChanged(int row, int, int, int) {
  _address = cellText(row, 0);
  _port = cellText(row, 1);
}

// Changing port 5000 of address A to 5001 emits removed for A:5000, then added for A:5001. A port
// typed before its address emits nothing, because a row without an address is no listener.
void Listeners::on_table_cellChanged(int row, int) {
  if (!_address.isEmpty()) {
    emit removed(dxdialog::composeListener(_address, _port));
  }
  _address = cellText(row, 0);
  _port = cellText(row, 1);
  const bool lastRow = row == _table->rowCount() - 1;
  if (_address.isEmpty()) {
    if (!lastRow) {
      // Removing the row can move the current cell, so the remembered pair is refreshed by hand
      // below.
      const QSignalBlocker blocker(_table);
      _table->removeRow(row);
      // The row made current by the removal is remembered as it stands now.
      _address = cellText(_table->currentRow(), 0);
      _port = cellText(_table->currentRow(), 1);
    }
    return;
  }
  emit added(dxdialog::composeListener(_address, _port));
  if (lastRow) {
    appendEmptyRow();
  }
}

} // namespace dxudp
