#include "morlin/device/gen/DeviceTypeVisitor.h"

namespace morlin {
namespace device {
namespace gen {

DeviceTypeVisitor::~DeviceTypeVisitor() = default;

} // namespace gen
} // namespace device
} // namespace morlin
