#ifndef KAVRIK_UNITS_BASIC_BLK_MATH_FUNCS_MINMAX_GUI_PORTLISTS_H
#define KAVRIK_UNITS_BASIC_BLK_MATH_FUNCS_MINMAX_GUI_PORTLISTS_H

#include "kavrik/units/basic/dialogsupport/PortCountDialogs.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {
namespace minmax {
namespace dialog {

/// Basic Minimum Maximum: the ports "1" … "10", at least 2 shown.
extern const PortList operands;

} // namespace dialog
} // namespace minmax
} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
