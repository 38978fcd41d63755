#include "BitwiseAnd.h"

namespace kavrik {
namespace units {
namespace basic {
namespace bitwise {

BitwiseAnd::BitwiseAnd(plugin::simulation::UnitDelegate& delegate) : BinaryBitwise(delegate) {}

} // namespace bitwise
} // namespace basic
} // namespace units
} // namespace kavrik
