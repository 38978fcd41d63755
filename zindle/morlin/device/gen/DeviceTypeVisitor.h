#ifndef MORLIN_DEVICE_GEN_DEVICETYPEVISITOR_H
#define MORLIN_DEVICE_GEN_DEVICETYPEVISITOR_H

#include "morlin/device/model/DeviceTypePtr.h"

namespace morlin {
namespace device {
namespace model {
class DeviceTypeSubdevices;
class DeviceTypeActorVariants;
} // namespace model

namespace gen {

/// Lets a generator visit a device type and its sub-device and unit variant containers (the
/// description writer).
class DeviceTypeVisitor {
public:
  virtual ~DeviceTypeVisitor();

  virtual void visitDeviceType(model::DeviceTypePtr deviceType) = 0;
  virtual void visitDeviceTypeSubdevices(model::DeviceTypeSubdevices& subdevices) = 0;
  virtual void visitDeviceTypeActorVariants(model::DeviceTypeActorVariants& actorVariants) = 0;
};

} // namespace gen
} // namespace device
} // namespace morlin

#endif
