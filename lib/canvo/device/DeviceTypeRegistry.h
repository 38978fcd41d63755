#ifndef CANVO_DEVICE_DEVICETYPEREGISTRY_H
#define CANVO_DEVICE_DEVICETYPEREGISTRY_H

#include <QString>

#include "morlin/device/model/DeviceTypePtr.h"
#include "tessil/UniqueId.h"

namespace canvo {
namespace device {

/// The editor's side of the device-type registry: names and translations of device types.
class DeviceTypeRegistry {
public:
  static DeviceTypeRegistry* singleton();
  static void init();
  static void done();
  static bool initialized();

  /// The text in the device type's own translations when they hold it, else in the general
  /// translations of unit types.
  QString tr(const util::UniqueId<morlin::device::model::DeviceType>& id, const QString& text) const;
  /// The translated name of the type: its XML id through tr.
  QString getName(const util::UniqueId<morlin::device::model::DeviceType>& id) const;
  /// The XML id of a registered type; a null string for an id that is not registered.
  QString getXmlId(const util::UniqueId<morlin::device::model::DeviceType>& id) const;

private:
  DeviceTypeRegistry() = default;
};

} // namespace device
} // namespace canvo

#endif
