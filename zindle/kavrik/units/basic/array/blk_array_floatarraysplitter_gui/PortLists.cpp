#include "PortLists.h"

namespace kavrik {
namespace units {
namespace basic {
namespace array {
namespace dialog {

const PortList elements{"o", 1, 10, 2};

} // namespace dialog
} // namespace array
} // namespace basic
} // namespace units
} // namespace kavrik
