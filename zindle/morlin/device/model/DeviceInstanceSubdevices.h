#ifndef MORLIN_DEVICE_MODEL_DEVICEINSTANCESUBDEVICES_H
#define MORLIN_DEVICE_MODEL_DEVICEINSTANCESUBDEVICES_H

#include <boost/shared_ptr.hpp>

#include "tessil/XmlString.h"
#include "tessil/unordered_map.h"

namespace morlin {
namespace device {
namespace model {

class DeviceInstance;

/// The sub-device instances of a device instance by their final names, also in the order they
/// were built.
class DeviceInstanceSubdevices
    : public util::unordered_map<util::XmlString, boost::shared_ptr<DeviceInstance>> {
public:
  ~DeviceInstanceSubdevices() override;

  /// Files the instance under its instance name; an entry of that name stays as it is.
  void addSubdeviceInstance(const boost::shared_ptr<DeviceInstance>& instance);

  static const boost::shared_ptr<DeviceInstance>& instanceFromIterator(const const_iterator& it) {
    return it->second;
  }
  static const boost::shared_ptr<DeviceInstance>& instanceFromIterator(const order_iterator& it) {
    return (*it)->second;
  }
};

} // namespace model
} // namespace device
} // namespace morlin

#endif
