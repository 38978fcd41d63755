#include "PortLists.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {
namespace dialog {

const PortList summands{"s", 1, 10, 2};
const PortList subtrahends{"", 1, 10, 1};

} // namespace dialog
} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
