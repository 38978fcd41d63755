#ifndef KAVRIK_UNITS_BASIC_BLK_ARRAY_FLOATARRAYSPLITTER_GUI_PORTLISTS_H
#define KAVRIK_UNITS_BASIC_BLK_ARRAY_FLOATARRAYSPLITTER_GUI_PORTLISTS_H

#include "kavrik/units/basic/dialogsupport/PortCountDialogs.h"

namespace kavrik {
namespace units {
namespace basic {
namespace array {
namespace dialog {

/// Float Array Splitter: the ports "o1" … "o10", at least 2 shown.
extern const PortList elements;

} // namespace dialog
} // namespace array
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
