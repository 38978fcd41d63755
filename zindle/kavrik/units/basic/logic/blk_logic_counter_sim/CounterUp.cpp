#include "CounterUp.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

// In unsigned arithmetic, so that passing a limit wraps instead of overflowing.
void CounterUp::doCount() { _count = static_cast<std::int32_t>(static_cast<std::uint32_t>(_count) + 1u); }

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
