#include "Length.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

Length::Length(plugin::simulation::UnitDelegate& delegate) : VectorUnit(delegate) {}

void Length::step() { writeFloat(_b, vectorLength(readVector(_a))); }

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
