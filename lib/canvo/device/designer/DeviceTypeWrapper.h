#ifndef CANVO_DEVICE_DESIGNER_DEVICETYPEWRAPPER_H
#define CANVO_DEVICE_DESIGNER_DEVICETYPEWRAPPER_H

#include <QMetaType>

#include "morlin/device/model/DeviceTypePtr.h"

namespace canvo {
namespace device {
namespace designer {

/// Carries one device type through item data of the designer's trees. The delegates recognise it
/// by the type name of the QVariant, "canvo::device::designer::DeviceTypeWrapper".
class DeviceTypeWrapper {
public:
  DeviceTypeWrapper() = default;
  explicit DeviceTypeWrapper(const morlin::device::model::DeviceTypePtr& type) : _type(type) {}

  const morlin::device::model::DeviceTypePtr& deviceType() const { return _type; }
  void setDeviceType(const morlin::device::model::DeviceTypePtr& type) { _type = type; }

  /// The name the delegates compare QVariant::typeName with.
  static const char* typeName();
  /// Registers the meta type under that name (once; every model of the designer calls it).
  static void registerMetaType();

private:
  morlin::device::model::DeviceTypePtr _type;
};

} // namespace designer
} // namespace device
} // namespace canvo

Q_DECLARE_METATYPE(canvo::device::designer::DeviceTypeWrapper)

#endif
