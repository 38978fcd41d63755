/*
 * Lets a generator process a type's sub-devices by casting it to the device type visitor and
 * passing it this container; the container's data handling lies in its base map.
 */
#include "morlin/device/model/DeviceTypeSubdevices.h"

#include "morlin/device/gen/DeviceTypeVisitor.h"
#include "morlin/device/gen/NoDeviceTypeVisitor.h"
#include "morlin/gen/VisitorCast.h"

namespace morlin {
namespace device {
namespace model {

DeviceTypeSubdevices::~DeviceTypeSubdevices() = default;

void DeviceTypeSubdevices::acceptGenerator(tessil::gen::Generator& generator) {
  morlin::gen::visitorCast<gen::DeviceTypeVisitor, gen::NoDeviceTypeVisitor>(generator)
      .visitDeviceTypeSubdevices(*this);
}

} // namespace model
} // namespace device
} // namespace morlin
