/*
 * Adds a unit variant to the device's instance on redo and removes it by name on undo. The stored
 * descriptor list links the two: it is filled by the first redo, survives undo, and thereby tells
 * a later redo to reinsert instead of create.
 */
#include "canvo/project/actions/AddDeviceDynamicActorVariant.h"

#include <QCoreApplication>

#include "morlin/device/model/DeviceResource.h"
#include "tessil/XmlString.h"

namespace canvo {
namespace project {
namespace actions {

namespace {

// Undo commands are not QObjects and have no tr() of their own, so the translation context is
// spelled out here.
QString translatedForAddDeviceDynamicActorVariant(const char* source) {
  return QCoreApplication::translate("canvo::project::actions::AddDeviceDynamicActorVariant", source);
}

} // namespace

AddDeviceDynamicActorVariant::AddDeviceDynamicActorVariant(const DevicePtr& device, const QString& name,
                                                           const QString& unitTypeId, bool displayName,
                                                           bool allowRename, const QString& unitName,
                                                           const QString& guiName)
    : Action(AddDeviceDynamicActorVariantId, false), _device(device), _name(name), _unitTypeId(unitTypeId),
      _displayName(displayName), _allowRename(allowRename), _unitName(unitName), _guiName(guiName) {
  setText(translatedForAddDeviceDynamicActorVariant("Add unit \"%1\".").arg(name));
}

void AddDeviceDynamicActorVariant::redo() {
  const auto instance = _device->deviceInstance();
  // An empty list means that no descriptors have been made yet; if the creation returned none, the
  // next redo tries it again.
  if (_variants.isEmpty()) {
    _variants = instance->addDynamicActorVariant(util::XmlString(_name.toStdString()),
                                                 util::XmlString(_unitTypeId.toStdString()), _displayName,
                                                 _allowRename, util::XmlString(_unitName.toStdString()),
                                                 util::XmlString(_guiName.toStdString()), 0, nullptr);
  } else {
    instance->reinsertDynamicActorVariant(_variants, morlin::device::model::DeviceResourcePtr());
  }
}

void AddDeviceDynamicActorVariant::undo() {
  // Leaves _variants untouched, since the next redo needs it to put the same descriptors back.
  _device->deviceInstance()->removeDynamicActorVariant(util::XmlString(_name.toStdString()));
}

} // namespace actions
} // namespace project
} // namespace canvo
