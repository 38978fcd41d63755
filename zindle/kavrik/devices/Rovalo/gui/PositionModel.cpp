/*
 * Maps table cells to configuration variables, two per row: a float vector and a name. Apart from
 * `_slots`, nothing is cached, so each read goes through `_tab`. `storedCount` bounds the rows,
 * and `storedAxis` picks one axis pair out of the vector for both the cell text and the editors.
 * `setData`, `addPos` and `removePos` only write variables; the views hear of the result when
 * `update` is called with the matching history.
 */
#include "PositionModel.h"

#include <algorithm>

#include "PositionText.h"
#include "plugin/gui/DeviceWidget.h"
#include "tyk/core/Vector.h"

namespace rovalogui {

namespace {

typedef tyk::core::variant::Variant Variant;
typedef tyk::core::Vector<float> Floats;

const char NumPos[] = "num_pos";

/// A stored position; a value of another kind reads as an empty vector.
Floats floatsOf(const Variant& value) {
  bool ok = false;
  const Floats stored = value.get<Floats>(&ok);
  return ok ? stored : Floats();
}
const char NumPosMax[] = "num_pos_max";

} // namespace

PositionModel::PositionModel(plugin::gui::DeviceWidget* tab)
    : QAbstractTableModel(tab), _tab(tab), _slots(0) {
  // A declared slot reads as a value of its kind; an undeclared one as an empty variant (after one
  // warning from the host).
  for (int n = 0; n < _tab->readConfigVariable(NumPosMax).toInt(); ++n) {
    // Stopping at the first gap keeps the slots contiguous, so any row below `_slots` has a
    // declared position variable.
    if (_tab->readConfigVariable(positionName(n).c_str()).isEmpty()) {
      break;
    }
    _slots = n + 1;
  }
}

PositionModel::~PositionModel() = default;

std::string PositionModel::positionName(int slot) { return "pos" + std::to_string(slot); }

std::string PositionModel::nameName(int slot) { return "pos" + std::to_string(slot) + "_name"; }

int PositionModel::storedCount() const {
  const int stored = _tab->readConfigVariable(NumPos).toInt();
  // The stored count is not taken at its word: with 5 slots, a "num_pos" of 12 gives 5 rows and −3
  // gives none.
  return std::max(0, std::min(stored, _slots));
}

int PositionModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : storedCount(); }

int PositionModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columns; }

QVariant PositionModel::data(const QModelIndex& index, int role) const {
  if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid() || index.row() >= _slots ||
      index.column() >= Columns) {
    return QVariant();
  }
  if (index.column() == 0) {
    return QString::fromStdString(_tab->readConfigVariable(nameName(index.row()).c_str()).toString());
  }
  float position = 0.0f;
  float speed = 0.0f;
  storedAxis(index, &position, &speed);
  return positiontext::cell(position, speed);
}

bool PositionModel::storedAxis(const QModelIndex& index, float* position, float* speed) const {
  *position = 0.0f;
  *speed = 0.0f;
  if (!index.isValid() || index.column() < 1 || index.column() >= Columns || index.row() >= _slots) {
    return false;
  }
  const Floats stored = floatsOf(_tab->readConfigVariable(positionName(index.row()).c_str()));
  const int axis = index.column() - 1;
  // Axis n (from 0) takes elements 2n and 2n + 1, so the last axis, 8, needs elements 16 and 17. A
  // shorter vector is accepted, and the pairs it lacks read as 0.
  if (2 * axis + 1 >= stored.size()) {
    return false;
  }
  *position = stored[2 * axis];
  *speed = stored[2 * axis + 1];
  return true;
}

QVariant PositionModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) {
    return QVariant();
  }
  if (orientation == Qt::Horizontal) {
    // Column 0 is the name, so the section number of any other column is already its axis number
    // counted from 1.
    return section == 0 ? _tab->trans(QStringLiteral("name"))
                        : _tab->trans(QStringLiteral("Axis")) + QLatin1Char(' ') + QString::number(section);
  }
  return _tab->trans(QStringLiteral("Pos")) + QLatin1Char(' ') + QString::number(section + 1);
}

bool PositionModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole) {
    return false;
  }
  if (!index.isValid() || index.row() >= _slots || index.column() >= Columns) {
    return false;
  }
  const QString text = value.toString();
  if (index.column() == 0) {
    _tab->writeConfigVariable(nameName(index.row()).c_str(), Variant(text.toStdString()));
    return true;
  }
  Floats stored = floatsOf(_tab->readConfigVariable(positionName(index.row()).c_str()));
  // A short or unreadable vector is brought to full size first, so that the indices below exist
  // for every axis. The text "12.5 [40]" in column 3 then sets elements 4 and 5 to 12.5 and 40;
  // the other axes keep their values.
  stored.resize(VectorSize, 0.0f);
  const QStringList parts = positiontext::parts(text);
  const int axis = index.column() - 1;
  stored[2 * axis] = parts.isEmpty() ? 0.0f : positiontext::number(parts.at(0));
  // A text without a second part sets the speed to 0, so an editor has to hand back both parts.
  stored[2 * axis + 1] = parts.size() < 2 ? 0.0f : positiontext::speed(parts.at(1));
  _tab->writeConfigVariable(positionName(index.row()).c_str(), Variant(stored));
  return true;
}

Qt::ItemFlags PositionModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) {
    return Qt::NoItemFlags;
  }
  return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

void PositionModel::update(const plugin::gui::DeviceHistoryBundle& bundle) {
  // A reset makes the views read everything again, so news of single cells in the same bundle
  // needs no signal of its own.
  if (bundle.getConfigVariableHistory(NumPos)) {
    beginResetModel();
    endResetModel();
    return;
  }
  const QVector<int> noRoles;
  // Only rows the table has; news of a slot beyond them changes nothing shown.
  const int rows = rowCount();
  for (int n = 0; n < rows; ++n) {
    if (bundle.getConfigVariableHistory(positionName(n).c_str())) {
      emit dataChanged(index(n, 1), index(n, Columns - 1), noRoles);
    }
    if (bundle.getConfigVariableHistory(nameName(n).c_str())) {
      emit dataChanged(index(n, 0), index(n, 0), noRoles);
    }
  }
}

void PositionModel::translate() {
  emit headerDataChanged(Qt::Horizontal, 0, Columns - 1);
  const int rows = rowCount();
  // With no rows the last section would be −1, which is no valid range.
  if (rows > 0) {
    emit headerDataChanged(Qt::Vertical, 0, rows - 1);
  }
}

void PositionModel::addPos() {
  const int n = storedCount();
  if (n >= _tab->readConfigVariable(NumPosMax).toInt() || n >= _slots) {
    return;
  }
  // The first position has none to copy from: slot 0 appears with whatever its variables already
  // hold.
  if (n > 0) {
    _tab->writeConfigVariable(positionName(n).c_str(),
                              Variant(floatsOf(_tab->readConfigVariable(positionName(n - 1).c_str()))));
    _tab->writeConfigVariable(nameName(n).c_str(), Variant(std::string("Pos") + std::to_string(n + 1)));
  }
  // The count goes last, so the new row's content is in place before the row belongs to the table.
  _tab->writeConfigVariable(NumPos, Variant(n + 1));
}

void PositionModel::removePos(int row) {
  const int n = storedCount();
  if (row < 0 || row >= n) {
    return;
  }
  _tab->beginTransaction(_tab->trans(QStringLiteral("Remove position")) + QStringLiteral(" %1").arg(row + 1));
  // Ascending order matters, since each slot must be read before the next step overwrites it.
  // Removing row 1 of 4 copies slot 2 to 1 and slot 3 to 2, then sets "num_pos" to 3. Slot 3 keeps
  // its old content outside the table until `addPos` overwrites it.
  for (int i = row + 1; i < n; ++i) {
    _tab->writeConfigVariable(positionName(i - 1).c_str(),
                              Variant(floatsOf(_tab->readConfigVariable(positionName(i).c_str()))));
    _tab->writeConfigVariable(nameName(i - 1).c_str(),
                              Variant(_tab->readConfigVariable(nameName(i).c_str()).toString()));
  }
  _tab->writeConfigVariable(NumPos, Variant(n - 1));
  _tab->endTransaction();
}

} // namespace rovalogui
