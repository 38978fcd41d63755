#ifndef MORLIN_DEVICE_MODEL_DEVICETYPEREQUIREMENTS_H
#define MORLIN_DEVICE_MODEL_DEVICETYPEREQUIREMENTS_H

#include <map>
#include <utility>

#include "tessil/XmlString.h"

namespace morlin {
namespace device {
namespace model {

/// Resource-class requirements per unit type specialisation id: (resource class, quantity).
class DeviceTypeRequirements : public std::multimap<util::XmlString, std::pair<util::XmlString, int>> {};

} // namespace model
} // namespace device
} // namespace morlin

#endif
