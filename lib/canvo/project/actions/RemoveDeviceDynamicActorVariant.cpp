/*
 * Takes a dynamic actor variant out of a device's instance by name and gives what the removal
 * returned back to that instance on undo, so redo has to run before undo.
 */
#include "canvo/project/actions/RemoveDeviceDynamicActorVariant.h"

#include <QCoreApplication>

#include "morlin/device/model/DeviceResource.h"
#include "tessil/XmlString.h"

namespace canvo {
namespace project {
namespace actions {

namespace {

// The context string is part of the lookup key; Qt returns the source text itself when no
// translation is found.
QString translatedForRemoveDeviceDynamicActorVariant(const char* source) {
  return QCoreApplication::translate("canvo::project::actions::RemoveDeviceDynamicActorVariant", source);
}

} // namespace

RemoveDeviceDynamicActorVariant::RemoveDeviceDynamicActorVariant(const DevicePtr& device, const QString& name)
    : Action(RemoveDeviceDynamicActorVariantId, false), _device(device), _name(name) {
  setText(translatedForRemoveDeviceDynamicActorVariant("Remove unit \"%1\".").arg(name));
}

void RemoveDeviceDynamicActorVariant::redo() {
  // Each redo overwrites the list, so undo works with the result of the latest removal.
  _variants = _device->deviceInstance()->removeDynamicActorVariant(util::XmlString(_name.toStdString()));
}

void RemoveDeviceDynamicActorVariant::undo() {
  _device->deviceInstance()->reinsertDynamicActorVariant(_variants,
                                                         morlin::device::model::DeviceResourcePtr());
}

} // namespace actions
} // namespace project
} // namespace canvo
