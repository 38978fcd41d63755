#include "PortLists.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {
namespace subtraction {
namespace dialog {

const PortList subtrahends{"", 1, 10, 1};

} // namespace dialog
} // namespace subtraction
} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
