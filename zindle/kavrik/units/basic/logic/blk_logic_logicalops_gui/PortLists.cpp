#include "PortLists.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logicalops {
namespace dialog {

const PortList gates{"", 1, 8, 2};

} // namespace dialog
} // namespace logicalops
} // namespace basic
} // namespace units
} // namespace kavrik
