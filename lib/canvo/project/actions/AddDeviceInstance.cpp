/*
 * Adds the device to its project on redo and removes it on undo. Both steps ask the device for its
 * project, so it must still name that project after its removal, or redo would fail.
 */
#include "canvo/project/actions/AddDeviceInstance.h"

#include <QCoreApplication>

#include "canvo/project/Project.h"

namespace canvo {
namespace project {
namespace actions {

AddDeviceInstance::AddDeviceInstance(const DevicePtr& device)
    : Action(AddDeviceInstanceId, false), _device(device) {
  setText(QCoreApplication::translate("canvo::project::actions::AddDeviceInstance", "Add device \"%1\".")
              .arg(_device->name()));
}

void AddDeviceInstance::redo() { _device->project()->addDevice(_device); }

void AddDeviceInstance::undo() { _device->project()->removeDevice(_device); }

} // namespace actions
} // namespace project
} // namespace canvo
