#ifndef CANVO_DEVICE_DESIGNER_DESIGNERWINDOW_H
#define CANVO_DEVICE_DESIGNER_DESIGNERWINDOW_H

#include <QMainWindow>

#include "morlin/device/model/DeviceTypePtr.h"

class QPushButton;
class QTreeView;

namespace canvo {
namespace device {
namespace designer {

class NewDeviceDelegate;
class NewDeviceTreeModel;
class PropertiesDelegate;
class PropertiesTreeModel;
class PropertiesTreeView;
class TreeModel;

/// A window for composing a new device type out of the registered ones and saving it as a device
/// description: the registered types on the right, the type under construction on the left, the
/// properties of the type clicked last below. At most one exists; it deletes itself when closed.
/// No command of the program opens it.
class DesignerWindow : public QMainWindow {
  Q_OBJECT
public:
  /// The window, made (without parent, not shown) when none exists.
  static DesignerWindow* getInstance();
  ~DesignerWindow() override;

  QPushButton* closeButton() const { return _closeButton; }
  QPushButton* addDeviceButton() const { return _addDeviceButton; }
  QPushButton* removeDeviceButton() const { return _removeDeviceButton; }
  QPushButton* saveDeviceButton() const { return _saveDeviceButton; }
  QTreeView* devicesTreeView() const { return _devicesView; }
  QTreeView* newDevicesTreeView() const { return _newDevicesView; }
  PropertiesTreeView* propertiesView() const { return _propertiesView; }
  TreeModel* devicesModel() const { return _devicesModel; }
  NewDeviceTreeModel* newDevicesModel() const { return _newDevicesModel; }
  PropertiesTreeModel* propertiesModel() const { return _propertiesModel; }

public slots:
  void on_addDeviceButton_clicked();
  void on_removeDeviceButton_clicked();
  void on_saveDeviceButton_clicked();
  void on_devicesTreeView_clicked(const QModelIndex& index);
  void on_newDevicesTreeView_clicked(const QModelIndex& index);
  void newDevice() {}
  void saveDevice() {}
  void on_dataChanged(const QModelIndex&, const QModelIndex&) {}

private:
  DesignerWindow();
  void buildDocks();
  bool renameDesignerType(const morlin::device::model::DeviceTypePtr& type, const QString& xmlId);

  QPushButton* _closeButton;
  QPushButton* _addDeviceButton;
  QPushButton* _removeDeviceButton;
  QPushButton* _saveDeviceButton;
  TreeModel* _devicesModel;
  QTreeView* _devicesView;
  NewDeviceTreeModel* _newDevicesModel;
  NewDeviceDelegate* _newDevicesDelegate;
  QTreeView* _newDevicesView;
  PropertiesTreeModel* _propertiesModel = nullptr;
  PropertiesDelegate* _propertiesDelegate = nullptr;
  PropertiesTreeView* _propertiesView;
};

} // namespace designer
} // namespace device
} // namespace canvo

#endif
