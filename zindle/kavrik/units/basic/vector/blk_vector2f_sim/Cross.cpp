#include "Cross.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

Cross::Cross(plugin::simulation::UnitDelegate& delegate) : VectorUnit(delegate) {}

void Cross::step() {}

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
