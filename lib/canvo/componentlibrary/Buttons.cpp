/*
 * Turns clicks on three buttons into changes to the project's devices. The selection comes in
 * through on_deviceClicked and on_deviceInstanceClicked, which store raw pointers that the other
 * slots read. A new selection, a changed use count or project mode, or a device's removal works
 * out again which buttons are enabled and what their tooltips say. Adding finds the device type by
 * the id in the menu action, while removing and renaming push commands on the project's undo
 * stack. Saving a type to XML depends on the action's id alone, not on the selection.
 */
#include "canvo/componentlibrary/Buttons.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QUndoStack>

#include "canvo/componentlibrary/AddMenu.h"
#include "canvo/componentlibrary/RenameDeviceValidator.h"
#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/gui/RenameDialog.h"
#include "canvo/project/Manager.h"
#include "canvo/project/actions/RemoveDeviceInstance.h"
#include "canvo/project/actions/RenameDeviceInstance.h"
#include "morlin/device/gen/XMLGenerator.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/device/model/VariableDevice.h"
#include "morlin/model/Project.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/xercesc/XmlSerializer.h"
#include "tyk/qt/gui/widgets/FileDialog.h"
#include "tyk/qt/translation/Manager.h"

namespace canvo {
namespace componentlibrary {

using morlin::device::model::DeviceInstance;

namespace {

// A null device and a device without an instance both give false, since dynamic_cast of a null
// pointer yields null.
bool isVariableDevice(const project::Device* device) {
  return device && dynamic_cast<const morlin::device::model::VariableDevice*>(device->deviceInstance().get());
}

} // namespace

// The project may be null: its signal is then left unconnected and updateAddButton keeps Add
// disabled. The child widgets have this panel as parent, so Qt deletes them with it. translate and
// updateButtons come last because they need all three buttons to exist.
Buttons::Buttons(QWidget* parent, project::Project* project) : QWidget(parent), _project(project) {
  setAutoFillBackground(true);
  QHBoxLayout* const layout = new QHBoxLayout(this);
  _addButton = new QPushButton(this);
  _renameButton = new QPushButton(this);
  _removeButton = new QPushButton(this);
  _addButton->setObjectName("addButton");
  _renameButton->setObjectName("renameButton");
  _removeButton->setObjectName("removeButton");
  _addMenu = new AddMenu(this);
  _addButton->setMenu(_addMenu);
  layout->addWidget(_addButton);
  layout->addWidget(_renameButton);
  layout->addWidget(_removeButton);
  layout->addStretch(1);

  connect(_addMenu, &QMenu::triggered, this, &Buttons::on_addMenu_triggered);
  connect(_removeButton, &QPushButton::clicked, this, &Buttons::on_removeButton_clicked);
  connect(_renameButton, &QPushButton::clicked, this, &Buttons::on_renameButton_clicked);
  if (_project) {
    connect(_project, &project::Project::modeChanged, this, &Buttons::on_project_modeChanged);
  }
  // The signal comes from the manager, not from _project, so it is connected even when the project
  // is null.
  connect(project::Manager::singleton(), &project::Manager::projectDeviceRemoved, this,
          &Buttons::on_projectDeviceRemoved);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &Buttons::translate);
  translate();
  updateButtons();
}

void Buttons::translate() {
  _addButton->setText(tr("Add"));
  _removeButton->setText(tr("Remove"));
  _renameButton->setText(tr("Rename..."));
}

// Moves the use count connection from the old device to the new one, so that only the current
// device reports here. Disconnecting first also keeps a second click on the same device from
// connecting twice. Null means that no device is selected.
void Buttons::on_deviceClicked(project::Device* device) {
  if (_currentDevice) {
    disconnect(_currentDevice, &project::Device::useCountChanged, this, &Buttons::on_currentDevice_useCountChanged);
  }
  _currentDevice = device;
  if (_currentDevice) {
    connect(_currentDevice, &project::Device::useCountChanged, this, &Buttons::on_currentDevice_useCountChanged);
  }
  updateButtons();
}

// Only on_addMenu_triggered acts on the instance, when it shows hidden sub-devices. No button
// state depends on it, so nothing is updated here.
void Buttons::on_deviceInstanceClicked(DeviceInstance* instance) { _currentDeviceInstance = instance; }

void Buttons::on_project_modeChanged(project::Project::Mode_t) { updateButtons(); }

// The selection is held in raw pointers that do not keep a device alive, so it is dropped on a
// removal without asking which device went.
void Buttons::on_projectDeviceRemoved(project::Device*, project::Project*) {
  if (_currentDevice) {
    disconnect(_currentDevice, &project::Device::useCountChanged, this, &Buttons::on_currentDevice_useCountChanged);
  }
  _currentDevice = nullptr;
  _currentDeviceInstance = nullptr;
  updateButtons();
}

void Buttons::on_currentDevice_useCountChanged(project::DevicePtr device, int) {
  // Holds because on_deviceClicked disconnects the previous device before it takes the next.
  Q_ASSERT(device.get() == _currentDevice);
  updateRemoveButton();
}

void Buttons::updateButtons() {
  updateRemoveButton();
  updateRenameButton();
  updateAddButton();
}

// The order of the tests matters: the later ones dereference the device, and the variable device
// is refused whatever its use count. With a use count of 2 the button is disabled as in use; when
// the count falls to 0, on_currentDevice_useCountChanged comes back here and enables it. A device
// without an instance counts as unused.
void Buttons::updateRemoveButton() {
  if (!_currentDevice) {
    _removeButton->setEnabled(false);
    _removeButton->setToolTip(tr("This operation is currently not available, because no device is selected."));
  } else if (isVariableDevice(_currentDevice)) {
    _removeButton->setEnabled(false);
    _removeButton->setToolTip(tr("This operation is not available for the variable device."));
  } else if (_currentDevice->deviceInstance() && _currentDevice->deviceInstance()->getUseCount() != 0) {
    _removeButton->setEnabled(false);
    _removeButton->setToolTip(tr("This operation is currently not available, because the device is in use."));
  } else {
    _removeButton->setEnabled(true);
    _removeButton->setToolTip(tr("Remove device %1").arg(_currentDevice->name()));
  }
}

// Unlike removal, renaming is allowed while the device is in use, so the use count plays no part
// here.
void Buttons::updateRenameButton() {
  if (!_currentDevice) {
    _renameButton->setEnabled(false);
    _renameButton->setToolTip(tr("This operation is currently not available, because no device is selected."));
  } else if (isVariableDevice(_currentDevice)) {
    _renameButton->setEnabled(false);
    _renameButton->setToolTip(tr("This operation is not available for the variable device."));
  } else {
    _renameButton->setEnabled(true);
    _renameButton->setToolTip(tr("Rename device %1").arg(_currentDevice->name()));
  }
}

void Buttons::updateAddButton() { _addButton->setEnabled(_project && _project->morlinProject()); }

// A null instance ends that branch of the recursion, so callers may pass a device's instance
// unchecked.
void Buttons::deviceSetHiddenRec(const boost::shared_ptr<DeviceInstance>& instance, bool hidden) {
  if (!instance) {
    return;
  }
  instance->setHidden(hidden);
  const auto& subdevices = instance->subdevices();
  for (auto it = subdevices.beginInOrder(); it != subdevices.endInOrder(); ++it) {
    deviceSetHiddenRec((*it)->second, hidden);
  }
}

// A top-level type becomes a new device of the project; any other type is looked for among the
// sub-devices of the instance clicked last, which are shown rather than created.
void Buttons::on_addMenu_triggered(QAction* action) {
  // Only the device entries carry a device type; "Global variable..." does its own work.
  if (!action || !_project || !action->data().isValid()) {
    return;
  }
  // The action carries the type's id as an unsigned int, not a pointer, so a type that the
  // registry no longer knows comes back null and is skipped below.
  const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getById(
      util::UniqueId<morlin::device::model::DeviceType>::fromUnsignedInt(action->data().toUInt()));
  if (!type) {
    return;
  }
  if (type->topLevel()) {
    // A project holds one device of each top-level type.
    bool present = false;
    for (const project::DevicePtr& existing : _project->devices()) {
      present = present || existing->deviceTypeId() == type->getId();
    }
    // A null device stands both for a type already present and for an addDevice that returned
    // nothing; both end in the log note.
    const project::DevicePtr device = present ? project::DevicePtr() : _project->addDevice(type->getId());
    if (!device) {
      tessil::Log::singleton() << tessil::Log::Note
                               << QCoreApplication::translate("canvo::componentlibrary::Buttons",
                                                              "Project already contains %1")
                                      .arg(type->getXmlId().toQString())
                                      .toStdString()
                               << '\n';
    } else {
      // Clears the hidden flag on the whole new device, so its sub-devices show as well.
      deviceSetHiddenRec(device->deviceInstance(), false);
    }
  } else if (_currentDeviceInstance) {
    // Looks at direct sub-devices only and does not stop at the first match: if two of them have
    // the chosen type, one click shows both.
    const auto& subdevices = _currentDeviceInstance->subdevices();
    for (auto it = subdevices.beginInOrder(); it != subdevices.endInOrder(); ++it) {
      const auto& sub = (*it)->second;
      if (sub && sub->deviceType() == type) {
        sub->setHidden(false);
      }
    }
  }
  canvo::device::DeviceTypeRegistry::singleton()->emitPnpDevicesChanged();
  updateButtons();
}

void Buttons::on_removeButton_clicked() {
  if (!_currentDevice) {
    tessil::Log::singleton() << tessil::Log::Debug
                             << "canvo::componentlibrary::Buttons::on_removeButton_clicked with _currentDevice == NULL"
                             << '\n';
    return;
  }
  // The button's state rests on the use count; the click asks the project itself once more before
  // anything is removed.
  if (_project->morlinProject()->isDeviceInstanceReferenced(_currentDevice->deviceInstance())) {
    QMessageBox::critical(this, QCoreApplication::applicationName(),
                          tr("Device can not be removed since it is used in at least one SDF program."),
                          QMessageBox::Ok);
    return;
  }
  // push() runs the command at once, so the device may have left the project when it returns. This
  // shared pointer keeps the object alive until on_deviceClicked has disconnected from it.
  const project::DevicePtr device = _currentDevice->shared_from_this();
  _project->undoStack()->push(new project::actions::RemoveDeviceInstance(device));
  on_deviceClicked(nullptr);
}

void Buttons::on_renameButton_clicked() {
  if (!_currentDevice) {
    tessil::Log::singleton() << tessil::Log::Debug
                             << "canvo::componentlibrary::Buttons::on_renameButton_clicked with _currentDevice == NULL"
                             << '\n';
    return;
  }
  QStringList names;
  // No device is left out, so the current name of the device being renamed is among the invalid
  // names too.
  for (const project::DevicePtr& device : _project->devices()) {
    names << device->name();
  }
  RenameDeviceValidator* const validator = new RenameDeviceValidator(nullptr);
  validator->setInvalidNames(names);
  gui::RenameDialog dialog(this, false, _currentDevice->name(), validator);
  dialog.setWindowTitle(tr("Rename device"));
  // exec() runs its own event loop, in which on_projectDeviceRemoved can reset the selection, so
  // the pointer is tested again after the dialog closes.
  if (dialog.exec() == QDialog::Accepted && _currentDevice) {
    _project->undoStack()->push(
        new project::actions::RenameDeviceInstance(_currentDevice->shared_from_this(), dialog.name()));
  }
}

void Buttons::on_saveMenu_triggered(QAction* action) {
  const QString file = tyk::qt::gui::widgets::FileDialog::saveFileName(
      nullptr, tr("Save Device As"), QStringLiteral("."), tr("Lumbra devices") + QStringLiteral(" (*.xml)"));
  // A cancelled dialog gives an empty name, and nothing is written or logged.
  if (file.isEmpty() || !action) {
    return;
  }
  const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getById(
      util::UniqueId<morlin::device::model::DeviceType>::fromUnsignedInt(action->data().toUInt()));
  try {
    if (!type) {
      // Thrown to the handler below, so that an unknown type and a failed write are reported by
      // the same message.
      throw util::Exception("no device type with this id is known");
    }
    util::XmlSerializer serializer;
    morlin::device::gen::XMLGenerator::save(serializer, type, file.toStdString());
    tessil::Log::singleton() << tessil::Log::Note
                             << QCoreApplication::translate("canvo::componentlibrary::Buttons",
                                                            "DeviceType saved to file \"%1\"")
                                    .arg(file)
                                    .toStdString()
                             << '\n';
  } catch (const util::Exception& error) {
    // The two-argument arg() replaces both places in one pass, so a file named "a%2.xml" appears
    // as it is instead of having the error text put into its name.
    tessil::Log::singleton() << tessil::Log::Error
                             << QCoreApplication::translate("canvo::componentlibrary::Buttons",
                                                            "Error writing to file \"%1\": %2")
                                    .arg(file, QString::fromLocal8Bit(error.what()))
                                    .toStdString()
                             << '\n';
  }
}

} // namespace componentlibrary
} // namespace canvo
