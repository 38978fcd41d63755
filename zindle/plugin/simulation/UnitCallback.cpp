#include "plugin/simulation/UnitCallback.h"

namespace plugin {
namespace simulation {

UnitCallback::~UnitCallback() = default;

} // namespace simulation
} // namespace plugin
