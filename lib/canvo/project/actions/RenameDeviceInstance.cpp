/*
 * Renames a device instance and reads the resulting name back, since the model may settle on
 * another one than was asked for.
 */
#include "canvo/project/actions/RenameDeviceInstance.h"

#include <QCoreApplication>

#include "morlin/device/model/DeviceInstance.h"
#include "tessil/XmlString.h"

namespace canvo {
namespace project {
namespace actions {

namespace {

QString translatedForRenameDeviceInstance(const char* source) {
  return QCoreApplication::translate("canvo::project::actions::RenameDeviceInstance", source);
}

} // namespace

// The text shows the name asked for and is not updated when redo stores a different one.
RenameDeviceInstance::RenameDeviceInstance(const DevicePtr& device, const QString& name)
    : Action(RenameDeviceInstanceId, false), _device(device), _newName(name) {
  setText(
      translatedForRenameDeviceInstance("Rename device \"%1\" to \"%2\".").arg(_device->name()).arg(name));
}

void RenameDeviceInstance::redo() {
  const auto instance = _device->deviceInstance();
  // Has to be read before the new name is set, or undo would have nothing to return to.
  _oldName = QString::fromStdString(instance->instanceName().toStdString());
  instance->setInstanceName(util::XmlString(_newName.toStdString()));
  // If "Motor" became "Motor 2", the next redo asks for "Motor 2" directly.
  _newName = QString::fromStdString(instance->instanceName().toStdString());
}

void RenameDeviceInstance::undo() {
  _device->deviceInstance()->setInstanceName(util::XmlString(_oldName.toStdString()));
}

} // namespace actions
} // namespace project
} // namespace canvo
