#include "AbsoluteValue.h"

#include <cmath>

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

AbsoluteValue::AbsoluteValue(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void AbsoluteValue::step() { write(_abs, Variant(std::fabs(read(_in).toFloat()))); }

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
