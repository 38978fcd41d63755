#ifndef CANVO_COMPONENTLIBRARY_BUTTONS_H
#define CANVO_COMPONENTLIBRARY_BUTTONS_H

#include <QWidget>

#include <boost/shared_ptr.hpp>

#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"

class QAction;
class QPushButton;


namespace canvo {
namespace componentlibrary {

class AddMenu;

/// Add, Rename and Remove under the library's tree; they act on the device that was clicked last.
class Buttons : public QWidget {
  Q_OBJECT
public:
  Buttons(QWidget* parent, project::Project* project);

  project::Project* project() const { return _project; }
  project::Device* getCurrentDevice() const { return _currentDevice; }
  morlin::device::model::DeviceInstance* getCurrentDeviceInstance() const { return _currentDeviceInstance; }
  QPushButton* addButton() const { return _addButton; }
  QPushButton* renameButton() const { return _renameButton; }
  QPushButton* removeButton() const { return _removeButton; }
  AddMenu* addMenu() const { return _addMenu; }

  void updateButtons();
  void updateRemoveButton();
  void updateRenameButton();
  void updateAddButton();
  /// Sets the hidden flag of the instance and, recursively, of its sub-devices.
  static void deviceSetHiddenRec(const boost::shared_ptr<morlin::device::model::DeviceInstance>& instance,
                                 bool hidden);

public slots:
  void on_deviceClicked(canvo::project::Device* device);
  void on_deviceInstanceClicked(morlin::device::model::DeviceInstance* instance);
  void on_project_modeChanged(canvo::project::Project::Mode_t mode);
  void on_projectDeviceRemoved(canvo::project::Device* device, canvo::project::Project* project);
  void on_addMenu_triggered(QAction* action);
  void on_removeButton_clicked();
  void on_renameButton_clicked();
  void on_currentDevice_useCountChanged(canvo::project::DevicePtr device, int count);
  /// Writes the device type named by the action's data to a device description file.
  void on_saveMenu_triggered(QAction* action);
  void translate();

private:
  project::Project* _project;
  project::Device* _currentDevice = nullptr;
  morlin::device::model::DeviceInstance* _currentDeviceInstance = nullptr;
  QPushButton* _addButton;
  QPushButton* _renameButton;
  QPushButton* _removeButton;
  AddMenu* _addMenu;
};

} // namespace componentlibrary
} // namespace canvo

#endif
