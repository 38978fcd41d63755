#include "plugin/simulation/DeviceInterface.h"

namespace plugin {
namespace simulation {

DeviceInterface::~DeviceInterface() = default;

} // namespace simulation
} // namespace plugin
