#include "PortLists.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {
namespace multiplication {
namespace dialog {

const PortList factors{"f", 1, 10, 2};

} // namespace dialog
} // namespace multiplication
} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
