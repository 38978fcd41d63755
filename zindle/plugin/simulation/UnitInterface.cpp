#include "plugin/simulation/UnitInterface.h"

namespace plugin {
namespace simulation {

UnitInterface::~UnitInterface() = default;

} // namespace simulation
} // namespace plugin
