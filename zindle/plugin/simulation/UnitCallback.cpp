#include "plugin/simulation/UnitCallback.h"

namespace plugin {
namespace simulation {

UnitCallback::~UnitCallback() = default;

RunInterruption* UnitCallback::getRunInterruption() const { return nullptr; }

void UnitCallback::reportLine(const char*, bool) {}

} // namespace simulation
} // namespace plugin
