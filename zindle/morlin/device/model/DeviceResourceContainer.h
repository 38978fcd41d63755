#ifndef MORLIN_DEVICE_MODEL_DEVICERESOURCECONTAINER_H
#define MORLIN_DEVICE_MODEL_DEVICERESOURCECONTAINER_H

#include <vector>

#include "morlin/device/model/DeviceResource.h"

namespace morlin {
namespace device {
namespace model {

/// The resources of a device type in declaration order.
class DeviceResourceContainer : public std::vector<DeviceResourcePtr> {
public:
  static const DeviceResourcePtr& deviceResourceFromIterator(const const_iterator& it) { return *it; }
};

} // namespace model
} // namespace device
} // namespace morlin

#endif
