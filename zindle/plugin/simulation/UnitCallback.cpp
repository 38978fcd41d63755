#include "plugin/simulation/UnitCallback.h"

namespace plugin {
namespace simulation {

UnitCallback::~UnitCallback() = default;

RunInterruption* UnitCallback::getRunInterruption() const { return nullptr; }

} // namespace simulation
} // namespace plugin
