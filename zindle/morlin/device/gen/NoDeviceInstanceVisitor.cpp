#include "morlin/device/gen/NoDeviceInstanceVisitor.h"

namespace morlin {
namespace device {
namespace gen {

NoDeviceInstanceVisitor::NoDeviceInstanceVisitor()
    : util::Exception("Generator is not a DeviceInstanceVisitor!") {}

} // namespace gen
} // namespace device
} // namespace morlin
