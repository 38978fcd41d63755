#include "BitwiseOr.h"

namespace kavrik {
namespace units {
namespace basic {
namespace bitwise {

BitwiseOr::BitwiseOr(plugin::simulation::UnitDelegate& delegate) : BinaryBitwise(delegate) {}

} // namespace bitwise
} // namespace basic
} // namespace units
} // namespace kavrik
