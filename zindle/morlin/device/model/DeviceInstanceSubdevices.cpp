/*
 * Files sub-device instances under their instance names; a null pointer adds no entry.
 */
#include "morlin/device/model/DeviceInstanceSubdevices.h"

#include "morlin/device/model/DeviceInstance.h"

namespace morlin {
namespace device {
namespace model {

DeviceInstanceSubdevices::~DeviceInstanceSubdevices() = default;

void DeviceInstanceSubdevices::addSubdeviceInstance(const boost::shared_ptr<DeviceInstance>& instance) {
  if (instance) {
    // The key is the name at insertion time; nothing here follows a later rename.
    insert(value_type(instance->instanceName(), instance));
  }
}

} // namespace model
} // namespace device
} // namespace morlin
