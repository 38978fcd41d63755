#include "morlin/device/gen/NoDeviceTypeVisitor.h"

namespace morlin {
namespace device {
namespace gen {

NoDeviceTypeVisitor::NoDeviceTypeVisitor() : util::Exception("Generator is not a DeviceTypeVisitor!") {}

} // namespace gen
} // namespace device
} // namespace morlin
