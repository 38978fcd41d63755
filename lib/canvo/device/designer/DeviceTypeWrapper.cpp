/*
 * Keeps the meta type's name in one place for both registration and comparison, and registers it
 * through a function-local static that runs once.
 */
#include "canvo/device/designer/DeviceTypeWrapper.h"

#include "morlin/device/model/DeviceType.h"

namespace canvo {
namespace device {
namespace designer {

const char* DeviceTypeWrapper::typeName() { return "canvo::device::designer::DeviceTypeWrapper"; }

void DeviceTypeWrapper::registerMetaType() {
  static const int id = qRegisterMetaType<DeviceTypeWrapper>(typeName());
  (void)id;
}

} // namespace designer
} // namespace device
} // namespace canvo
