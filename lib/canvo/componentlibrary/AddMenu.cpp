/*
 * Fills the add menu anew each time it is about to show: first the top-level device types, then
 * the types of the current device's hidden subdevices, then the command for a new global variable.
 * Device entries carry their type's id as action data, by which removal finds them again. Signals
 * of the device type registry add and remove entries between two openings.
 */
#include "canvo/componentlibrary/AddMenu.h"

#include <QAction>

#include "canvo/componentlibrary/Buttons.h"
#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"

namespace canvo {
namespace componentlibrary {

using morlin::device::model::DeviceTypePtr;

// The buttons are the menu's QObject parent, so the menu is deleted with them at the latest.
AddMenu::AddMenu(Buttons* buttons) : QMenu(buttons), _buttons(buttons) {
  connect(this, &QMenu::aboutToShow, this, &AddMenu::on_aboutToShow);
  auto* const registry = canvo::device::DeviceTypeRegistry::singleton();
  connect(registry, &canvo::device::DeviceTypeRegistry::deviceTypeAdded, this, &AddMenu::on_deviceTypeAdded);
  connect(registry, &canvo::device::DeviceTypeRegistry::deviceTypeRemoved, this, &AddMenu::on_deviceTypeRemoved);
}

void AddMenu::addDeviceType(const DeviceTypePtr& type) {
  if (!type) {
    return;
  }
  auto* const registry = canvo::device::DeviceTypeRegistry::singleton();
  const QString name = registry->getName(type->getId());
  // A type without a display name gets no entry.
  if (name.isEmpty()) {
    return;
  }
  QAction* const action = addAction(registry->getIcon(type->getId()), name);
  action->setData(type->getId().toUnsignedInt());
}

void AddMenu::removeDeviceType(const DeviceTypePtr& type) {
  if (!type) {
    return;
  }
  const unsigned int id = type->getId().toUnsignedInt();
  for (QAction* action : actions()) {
    // An action without data would convert to 0, so the validity test keeps it from matching an id
    // of 0.
    if (!action->isSeparator() && action->data().isValid() && action->data().toUInt() == id) {
      removeAction(action);
      delete action;
      return;
    }
  }
}

void AddMenu::on_aboutToShow() {
  // actions() returns a copy of the list, so entries can be removed and deleted while it is
  // walked.
  for (QAction* action : actions()) {
    removeAction(action);
    delete action;
  }
  // The action it pointed to has just been deleted.
  _globalVariable = nullptr;
  auto* const types = morlin::device::model::DeviceTypeRegistry::singleton();
  for (auto it = types->getByIdBegin(); it != types->getByIdEnd(); ++it) {
    if (it->second && it->second->topLevel()) {
      addDeviceType(it->second);
    }
  }
  if (morlin::device::model::DeviceInstance* const instance = _buttons->getCurrentDeviceInstance()) {
    // Collected first, so that the separator appears only when there is an entry to follow it.
    QList<DeviceTypePtr> hidden;
    const auto& subdevices = instance->subdevices();
    for (auto it = subdevices.beginInOrder(); it != subdevices.endInOrder(); ++it) {
      const auto& sub = (*it)->second;
      if (sub && sub->hidden() && sub->deviceType()) {
        hidden << sub->deviceType();
      }
    }
    if (!hidden.isEmpty()) {
      addSeparator();
      for (const DeviceTypePtr& type : hidden) {
        addDeviceType(type);
      }
    }
  }
  // The same command as the Add button of the variable table and the menu of "Variables"; its
  // entry carries no device type, so the device part of the Add button passes it by.
  if (project::Project* const project = _buttons->project()) {
    if (QAction* const add = project->addGlobalVariableAction()) {
      addSeparator();
      _globalVariable = addAction(tr("Global variable..."));
      _globalVariable->setToolTip(add->toolTip());
      // Enabled as the variable table's Add... is: not while the project is being debugged.
      _globalVariable->setEnabled(add->isEnabled() && project->getMode() != project::Project::DebugMode);
      // The entry only triggers the project's own action. Its enabled state was copied above and
      // is brought up to date at the next opening.
      connect(_globalVariable, &QAction::triggered, add, &QAction::trigger);
    }
  }
}

void AddMenu::on_deviceTypeAdded(DeviceTypePtr type) {
  if (type && type->topLevel()) {
    // The entry lands at the end of the menu until the next opening rebuilds the order.
    addDeviceType(type);
  }
}

void AddMenu::on_deviceTypeRemoved(DeviceTypePtr type) {
  if (type && type->topLevel()) {
    removeDeviceType(type);
  }
}

} // namespace componentlibrary
} // namespace canvo
