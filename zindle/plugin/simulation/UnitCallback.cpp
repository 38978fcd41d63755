#include "plugin/simulation/UnitCallback.h"

namespace plugin {
namespace simulation {

UnitCallback::~UnitCallback() = default;

RunInterruption* UnitCallback::getRunInterruption() const { return nullptr; }

void UnitCallback::reportLine(const char*, bool) {}

void UnitCallback::reportMessage(const tyk::core::Message& message, bool error) {
  reportLine(message.english().c_str(), error);
}

} // namespace simulation
} // namespace plugin
