#include "PortLists.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {
namespace minmax {
namespace dialog {

const PortList operands{"", 1, 10, 2};

} // namespace dialog
} // namespace minmax
} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
