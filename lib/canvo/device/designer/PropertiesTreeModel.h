#ifndef CANVO_DEVICE_DESIGNER_PROPERTIESTREEMODEL_H
#define CANVO_DEVICE_DESIGNER_PROPERTIESTREEMODEL_H

#include <functional>

#include <QStandardItemModel>

#include "morlin/device/model/DeviceTypePtr.h"

namespace canvo {
namespace device {
namespace designer {

/// The property pane's two columns ("Type", "Value") for one device type: its XML id, folder,
/// file name, top-level flag, each sub-device with its own rows, the plug-in libraries by kind and
/// the GUI information. Value cells carry a DeviceTypeWrapper of the type their row belongs to;
/// the delegate reads the values live from that type when it paints.
class PropertiesTreeModel : public QStandardItemModel {
  Q_OBJECT
public:
  /// Decides whether the XML id of a type may be edited here, and carries an edit out: false
  /// (and a logged reason) when the id is refused. Installed by the designer window, which knows
  /// its own types; without one every XmlId value is read-only.
  typedef std::function<bool(const morlin::device::model::DeviceTypePtr&)> EditablePredicate;
  typedef std::function<bool(const morlin::device::model::DeviceTypePtr&, const QString&)> Renamer;

  explicit PropertiesTreeModel(const morlin::device::model::DeviceTypePtr& type);

  const morlin::device::model::DeviceTypePtr& deviceType() const { return _type; }
  void setDeviceType(const morlin::device::model::DeviceTypePtr& type);
  /// Removes every row.
  void removeDeviceType();

  void setIdEditing(const EditablePredicate& editable, const Renamer& renamer);
  /// Gives the type its new XML id through the installed renamer; false when there is none or it
  /// refuses.
  bool renameDeviceType(const morlin::device::model::DeviceTypePtr& type, const QString& xmlId);

protected:
  /// Builds the rows of one type under the item of `parent` (the root when invalid).
  void _buildTree(const morlin::device::model::DeviceTypePtr& type, const QModelIndex& parent);

private:
  morlin::device::model::DeviceTypePtr _type;
  EditablePredicate _editable;
  Renamer _renamer;
};

} // namespace designer
} // namespace device
} // namespace canvo

#endif
