#ifndef MORLIN_DEVICE_MODEL_DEVICETYPESUBDEVICES_H
#define MORLIN_DEVICE_MODEL_DEVICETYPESUBDEVICES_H

#include <utility>

#include "morlin/device/model/DeviceTypePtr.h"
#include "tessil/XmlString.h"
#include "tessil/gen/Generatable.h"
#include "tessil/unordered_map.h"

namespace morlin {
namespace device {
namespace model {

/// The sub-devices of a device type: instance name -> (type, XML id of that type). The type is
/// null while the entry is a reference not resolved yet. Insertion order is declaration order.
class DeviceTypeSubdevices
    : public util::unordered_map<util::XmlString, std::pair<DeviceTypePtr, util::XmlString>>,
      public tessil::gen::Generatable {
public:
  ~DeviceTypeSubdevices() override;

  /// Hands the generator this container as a device type visitor; throws
  /// gen::NoDeviceTypeVisitor when it is none.
  void acceptGenerator(tessil::gen::Generator& generator) override;

  static const DeviceTypePtr& subdeviceTypeFromIterator(const const_iterator& it) { return it->second.first; }
  static const DeviceTypePtr& subdeviceTypeFromIterator(const order_iterator& it) {
    return (*it)->second.first;
  }
  static const util::XmlString& subdeviceIdFromIterator(const const_iterator& it) {
    return it->second.second;
  }
  static const util::XmlString& subdeviceIdFromIterator(const order_iterator& it) {
    return (*it)->second.second;
  }
  static const util::XmlString& instanceNameFromIterator(const const_iterator& it) { return it->first; }
  static const util::XmlString& instanceNameFromIterator(const order_iterator& it) { return (*it)->first; }
  /// Replaces the type of the entry in place (position and referenced id stay).
  static void setSubdeviceType(const iterator& it, const DeviceTypePtr& type) { it->second.first = type; }
  static void setSubdeviceType(const order_iterator& it, const DeviceTypePtr& type) {
    (*it)->second.first = type;
  }
};

} // namespace model
} // namespace device
} // namespace morlin

#endif
