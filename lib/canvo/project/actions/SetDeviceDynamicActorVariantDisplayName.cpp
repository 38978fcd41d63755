/*
 * Changes the display name of a device's dynamic actor variant and restores the former one on
 * undo. The variant is looked up by its name in both directions, and that name is not altered
 * here, so it stays valid as the key.
 */
#include "canvo/project/actions/SetDeviceDynamicActorVariantDisplayName.h"

#include <QCoreApplication>

#include "morlin/device/model/DeviceInstance.h"
#include "tessil/XmlString.h"

namespace canvo {
namespace project {
namespace actions {

namespace {

QString translatedForSetDeviceDynamicActorVariantDisplayName(const char* source) {
  return QCoreApplication::translate("canvo::project::actions::SetDeviceDynamicActorVariantDisplayName",
                                     source);
}

} // namespace

SetDeviceDynamicActorVariantDisplayName::SetDeviceDynamicActorVariantDisplayName(const DevicePtr& device,
                                                                                 const QString& name,
                                                                                 const QString& displayName)
    : Action(SetDeviceDynamicActorVariantDisplayNameId, false), _device(device), _name(name),
      _newDisplayName(displayName) {
  // Both arguments are filled in with one call, so a unit named "A%2" appears as it is instead of
  // having its "%2" replaced by the display name.
  setText(translatedForSetDeviceDynamicActorVariantDisplayName("Rename unit \"%1\" to \"%2\".")
              .arg(name, displayName));
}

void SetDeviceDynamicActorVariantDisplayName::redo() {
  // Receives the display name being replaced, which spares a separate query before the change.
  util::XmlString previous;
  _device->deviceInstance()->setDynamicActorVariantDisplayName(
      util::XmlString(_name.toStdString()), util::XmlString(_newDisplayName.toStdString()), &previous);
  _oldDisplayName = QString::fromStdString(previous.toStdString());
}

void SetDeviceDynamicActorVariantDisplayName::undo() {
  // The null pointer stands for "previous name not wanted": redo fetches it anew each time.
  _device->deviceInstance()->setDynamicActorVariantDisplayName(
      util::XmlString(_name.toStdString()), util::XmlString(_oldDisplayName.toStdString()), nullptr);
}

} // namespace actions
} // namespace project
} // namespace canvo
