#ifndef KAVRIK_UNITS_BASIC_BLK_MATH_SUB_GUI_PORTLISTS_H
#define KAVRIK_UNITS_BASIC_BLK_MATH_SUB_GUI_PORTLISTS_H

#include "kavrik/units/basic/dialogsupport/PortCountDialogs.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {
namespace subtraction {
namespace dialog {

/// Basic Subtraction: the ports "1" … "10", at least 1 shown.
extern const PortList subtrahends;

} // namespace dialog
} // namespace subtraction
} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
