#ifndef MORLIN_DEVICE_MODEL_DEVICERESOURCE_H
#define MORLIN_DEVICE_MODEL_DEVICERESOURCE_H

#include <cstdint>
#include <string>

#include <boost/shared_ptr.hpp>

#include "tessil/XmlString.h"

namespace morlin {
namespace device {
namespace model {

class DeviceResource;
typedef boost::shared_ptr<DeviceResource> DeviceResourcePtr;

/// One resource a device provides to the unit variants that run on it: a class ("motor"), a name
/// ("left"), an address the framework only passes on, and how many of it the device has.
/// Resources are ordered and told apart by the pair (class name, name).
class DeviceResource {
public:
  DeviceResource(const util::XmlString& className, const util::XmlString& name, std::int32_t address,
                 std::int32_t quantity);

  const util::XmlString& className() const { return _className; }
  const util::XmlString& name() const { return _name; }
  std::int32_t address() const { return _address; }
  std::int32_t quantity() const { return _quantity; }

  /// By class name, then by name (byte order of their 8-bit texts).
  bool operator<(const DeviceResource& other) const;

private:
  util::XmlString _className;
  util::XmlString _name;
  std::int32_t _address;
  std::int32_t _quantity;
  // The class name and the name as 8-bit texts, compared in this order.
  std::string _classKey;
  std::string _nameKey;
};

/// Whether the first resource orders before the second; the order of every set of resources.
bool deviceResourceCompare(const DeviceResourcePtr& a, const DeviceResourcePtr& b);

} // namespace model
} // namespace device
} // namespace morlin

#endif
