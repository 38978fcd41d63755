#include "PortLists.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {
namespace addition {
namespace dialog {

const PortList summands{"s", 1, 10, 2};

} // namespace dialog
} // namespace addition
} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
