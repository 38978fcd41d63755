#ifndef KAVRIK_UNITS_BASIC_BLK_LOGIC_LOGICALOPS_GUI_PORTLISTS_H
#define KAVRIK_UNITS_BASIC_BLK_LOGIC_LOGICALOPS_GUI_PORTLISTS_H

#include "kavrik/units/basic/dialogsupport/PortCountDialogs.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logicalops {
namespace dialog {

/// LogicalOps: the ports "1" … "8", at least 2 shown.
extern const PortList gates;

} // namespace dialog
} // namespace logicalops
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
