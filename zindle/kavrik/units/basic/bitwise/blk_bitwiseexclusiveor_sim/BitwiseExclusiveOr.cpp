#include "BitwiseExclusiveOr.h"

namespace kavrik {
namespace units {
namespace basic {
namespace bitwise {

BitwiseExclusiveOr::BitwiseExclusiveOr(plugin::simulation::UnitDelegate& delegate)
    : BinaryBitwise(delegate) {}

} // namespace bitwise
} // namespace basic
} // namespace units
} // namespace kavrik
