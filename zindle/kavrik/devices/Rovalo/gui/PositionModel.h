#ifndef KAVRIK_DEVICES_ROVALO_GUI_POSITIONMODEL_H
#define KAVRIK_DEVICES_ROVALO_GUI_POSITIONMODEL_H

#include <string>

#include <QAbstractTableModel>

#include "plugin/gui/DeviceHistoryBundle.h"

namespace plugin {
namespace gui {
class DeviceWidget;
}
} // namespace plugin

namespace rovalogui {

/// The arm positions stored in the robot's configuration as a table: one row per position
/// ("num_pos" rows), the name in column 0 and axes 1 to 9 as "<position> [<speed>]". Every count,
/// text and header is read from the configuration when asked; edits are written there and come
/// back through `update`.
///
/// The number of position slots the device declares ("pos0", "pos1", … below "num_pos_max") is
/// found once at construction, stopping at the first slot that is not declared, so that a corrupt
/// count from a project file neither loops over billions of slots nor reads undeclared variables.
class PositionModel : public QAbstractTableModel {
  Q_OBJECT
public:
  static const int Columns = 10;
  /// Elements of a full position vector: a position and a speed for each of nine axes.
  static const int VectorSize = 18;

  /// `tab` is the parent object and the way to the configuration.
  explicit PositionModel(plugin::gui::DeviceWidget* tab);
  ~PositionModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  /// Refreshes what the bundle holds news of: a new "num_pos" resets the model, a position or a
  /// name refreshes its cells.
  void update(const plugin::gui::DeviceHistoryBundle& bundle);
  /// Tells the views that the header texts changed.
  void translate();

  /// The number of leading position slots the device declares, at most "num_pos_max".
  int slotCount() const { return _slots; }
  /// The stored position and speed of an axis cell as floats; false (both 0) for a name cell, an
  /// index outside the table or a pair missing from the vector.
  bool storedAxis(const QModelIndex& index, float* position, float* speed) const;

  static std::string positionName(int slot);
  static std::string nameName(int slot);

public slots:
  /// Copies the last position to a new one named "Pos<n + 1>" while there is room.
  void addPos();
  /// Moves the rows after `row` up by one and lowers "num_pos", as one undo step.
  void removePos(int row);

protected:
  plugin::gui::DeviceWidget* tab() const { return _tab; }

private:
  int storedCount() const;

  plugin::gui::DeviceWidget* _tab;
  int _slots;
};

} // namespace rovalogui

#endif
