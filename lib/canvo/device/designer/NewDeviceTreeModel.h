#ifndef CANVO_DEVICE_DESIGNER_NEWDEVICETREEMODEL_H
#define CANVO_DEVICE_DESIGNER_NEWDEVICETREEMODEL_H

#include <QStandardItemModel>

#include "morlin/device/model/DeviceTypePtr.h"

namespace canvo {
namespace device {
namespace designer {

/// The device type under construction: the top-level item in row 0 is the type "Save Device"
/// writes; each child item's type is declared as a sub-device of its parent item's type. Every
/// type here is the designer's own (new, or a clone of a registered one), never a registered
/// object, and the tree is never empty.
class NewDeviceTreeModel : public QStandardItemModel {
  Q_OBJECT
public:
  explicit NewDeviceTreeModel(QObject* parent = nullptr);

  /// The type of the index's item; null when it has none.
  morlin::device::model::DeviceTypePtr deviceType(const QModelIndex& index) const;
  /// Whether the type belongs to this tree (an item's type or one inside its sub-device tree).
  bool owns(const morlin::device::model::DeviceTypePtr& type) const;
  /// Whether a type of this tree bears the XML id.
  bool bears(const QString& xmlId) const;
  /// Gives one of this tree's types a new XML id; the declaration in its parent follows. False
  /// when the type is not this tree's.
  bool renameDeviceType(const morlin::device::model::DeviceTypePtr& type, const QString& xmlId);

public slots:
  /// Adds a clone of the registered type of that XML id (a new "New Device" when none is
  /// registered) under the item of `parent` (the top level when invalid), declared there as a
  /// sub-device by that id.
  void on_deviceTypeAdded(const QString& xmlId, const QModelIndex& parent);
  /// Removes the item with its children; its parent's type drops the declaration. A removed
  /// top-level item is replaced by a fresh "New Device".
  void on_deviceTypeRemoved(const QModelIndex& index);

protected:
  morlin::device::model::DeviceTypePtr _createNewDeviceType(const QString& xmlId, bool topLevel,
                                                            bool autoConnect, const QString& path,
                                                            const QString& fileName);

private:
  QStandardItem* appendType(const morlin::device::model::DeviceTypePtr& type, QStandardItem* parent);
  void appendSubdevicesFromOtherFiles(const morlin::device::model::DeviceTypePtr& type, QStandardItem* item);
  void removeItem(QStandardItem* item);
};

} // namespace designer
} // namespace device
} // namespace canvo

#endif
