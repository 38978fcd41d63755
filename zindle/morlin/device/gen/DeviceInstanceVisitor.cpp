#include "morlin/device/gen/DeviceInstanceVisitor.h"

namespace morlin {
namespace device {
namespace gen {

DeviceInstanceVisitor::~DeviceInstanceVisitor() = default;

} // namespace gen
} // namespace device
} // namespace morlin
