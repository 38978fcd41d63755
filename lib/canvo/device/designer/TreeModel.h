#ifndef CANVO_DEVICE_DESIGNER_TREEMODEL_H
#define CANVO_DEVICE_DESIGNER_TREEMODEL_H

#include <map>

#include <QStandardItemModel>

#include "morlin/device/model/DeviceTypePtr.h"

namespace canvo {
namespace device {
namespace designer {

/// The registered device types as they stood when the designer window was made: one item per
/// type in XML-id order, with the sub-devices described in other files as child items.
class TreeModel : public QStandardItemModel {
  Q_OBJECT
public:
  explicit TreeModel(QObject* parent = nullptr);

  /// Null for an invalid index or an item without a type.
  morlin::device::model::DeviceTypePtr deviceType(const QModelIndex& index) const;

public slots:
  void on_deviceTypeAdded(const morlin::device::model::DeviceTypePtr& type, QStandardItem* parent);
  void on_dataChanged();

private:
  std::map<const QStandardItem*, morlin::device::model::DeviceTypePtr> _types;
};

} // namespace designer
} // namespace device
} // namespace canvo

#endif
