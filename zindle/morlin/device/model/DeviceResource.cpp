#include "morlin/device/model/DeviceResource.h"

#include <tuple>

namespace morlin {
namespace device {
namespace model {

DeviceResource::DeviceResource(const util::XmlString& className, const util::XmlString& name,
                               std::int32_t address, std::int32_t quantity)
    : _className(className), _name(name), _address(address), _quantity(quantity),
      _classKey(className.toStdString()), _nameKey(name.toStdString()) {}

bool DeviceResource::operator<(const DeviceResource& other) const {
  // Compared as a pair: class "ab" named "c" and class "a" named "bc" are different resources.
  return std::tie(_classKey, _nameKey) < std::tie(other._classKey, other._nameKey);
}

bool deviceResourceCompare(const DeviceResourcePtr& a, const DeviceResourcePtr& b) { return *a < *b; }

} // namespace model
} // namespace device
} // namespace morlin
