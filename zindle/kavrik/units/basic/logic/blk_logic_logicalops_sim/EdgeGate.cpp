#include "EdgeGate.h"

#include <algorithm>
#include <iterator>

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

EdgeGate::EdgeGate(plugin::simulation::UnitDelegate& delegate) : LogicGate(delegate), _previous() {}

void EdgeGate::start() { std::fill(std::begin(_previous), std::end(_previous), false); }

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
