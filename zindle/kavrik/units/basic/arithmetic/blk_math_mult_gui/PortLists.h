#ifndef KAVRIK_UNITS_BASIC_BLK_MATH_MULT_GUI_PORTLISTS_H
#define KAVRIK_UNITS_BASIC_BLK_MATH_MULT_GUI_PORTLISTS_H

#include "kavrik/units/basic/dialogsupport/PortCountDialogs.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {
namespace multiplication {
namespace dialog {

/// Basic Multiplication: the ports "f1" … "f10", at least 2 shown.
extern const PortList factors;

} // namespace dialog
} // namespace multiplication
} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
