#ifndef MORLIN_DEVICE_MODEL_DEVICETYPEPTR_H
#define MORLIN_DEVICE_MODEL_DEVICETYPEPTR_H

#include <boost/shared_ptr.hpp>

namespace morlin {
namespace device {
namespace model {

class DeviceType;
/// Device types are shared by the registry, the types that use them as sub-devices and their
/// instances.
typedef boost::shared_ptr<DeviceType> DeviceTypePtr;

} // namespace model
} // namespace device
} // namespace morlin

#endif
