#include "plugin/simulation/DeviceCallback.h"

namespace plugin {
namespace simulation {

DeviceCallback::~DeviceCallback() = default;

} // namespace simulation
} // namespace plugin
