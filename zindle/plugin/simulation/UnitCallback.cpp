/*
 * Supplies the defaults for a host that offers no interruption, output or binding; since
 * bindVariable answers -1, a Unit then reaches its variables by name.
 */
#include "plugin/simulation/UnitCallback.h"

namespace plugin {
namespace simulation {

UnitCallback::~UnitCallback() = default;

RunInterruption* UnitCallback::getRunInterruption() const { return nullptr; }

void UnitCallback::reportLine(const char*, bool) {}

void UnitCallback::reportMessage(const tyk::core::Message& message, bool error) {
  reportLine(message.english().c_str(), error);
}

VariableHandle UnitCallback::bindVariable(VariableKind, const char*) { return -1; }

DataCallback::Variant UnitCallback::readBound(VariableHandle, bool& known) const {
  // Cleared explicitly because the caller judges by this flag, not by the empty value.
  known = false;
  return Variant();
}

bool UnitCallback::writeBound(VariableHandle, const Variant&) { return false; }

} // namespace simulation
} // namespace plugin
