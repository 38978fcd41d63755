/*
 * Removes a device from its project and adds the same object back on undo, holding it by DevicePtr
 * in between.
 */
#include "canvo/project/actions/RemoveDeviceInstance.h"

#include <QCoreApplication>

#include "canvo/project/Project.h"

namespace canvo {
namespace project {
namespace actions {

RemoveDeviceInstance::RemoveDeviceInstance(const DevicePtr& device)
    : Action(RemoveDeviceInstanceId, false), _device(device) {
  setText(
      QCoreApplication::translate("canvo::project::actions::RemoveDeviceInstance", "Remove device \"%1\".")
          .arg(_device->name()));
}

void RemoveDeviceInstance::redo() { _device->project()->removeDevice(_device); }

// Reaches the project through the removed device, which must therefore still return its project
// after the removal.
void RemoveDeviceInstance::undo() { _device->project()->addDevice(_device); }

} // namespace actions
} // namespace project
} // namespace canvo
