#include "PortLists.h"

namespace kavrik {
namespace units {
namespace basic {
namespace muxdemux {
namespace dialog {

const PortList multiplexed{"i", 0, 9, 2};
const PortList demultiplexed{"f", 0, 9, 2};

} // namespace dialog
} // namespace muxdemux
} // namespace basic
} // namespace units
} // namespace kavrik
