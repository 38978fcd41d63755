#ifndef KAVRIK_UNITS_BASIC_BLK_MATH_ADDITION_GUI_PORTLISTS_H
#define KAVRIK_UNITS_BASIC_BLK_MATH_ADDITION_GUI_PORTLISTS_H

#include "kavrik/units/basic/dialogsupport/PortCountDialogs.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {
namespace addition {
namespace dialog {

/// Basic Addition: the ports "s1" … "s10", at least 2 shown.
extern const PortList summands;

} // namespace dialog
} // namespace addition
} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
