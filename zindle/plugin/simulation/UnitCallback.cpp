#include "plugin/simulation/UnitCallback.h"

namespace plugin {
namespace simulation {

UnitCallback::~UnitCallback() = default;

RunInterruption* UnitCallback::getRunInterruption() const { return nullptr; }

void UnitCallback::reportLine(const char*, bool) {}

VariableHandle UnitCallback::bindVariable(VariableKind, const char*) { return -1; }

DataCallback::Variant UnitCallback::readBound(VariableHandle, bool& known) const {
  known = false;
  return Variant();
}

bool UnitCallback::writeBound(VariableHandle, const Variant&) { return false; }

} // namespace simulation
} // namespace plugin
