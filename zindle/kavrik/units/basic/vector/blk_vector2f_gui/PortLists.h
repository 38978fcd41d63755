#ifndef KAVRIK_UNITS_BASIC_BLK_VECTOR2F_GUI_PORTLISTS_H
#define KAVRIK_UNITS_BASIC_BLK_VECTOR2F_GUI_PORTLISTS_H

#include "kavrik/units/basic/dialogsupport/PortCountDialogs.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {
namespace dialog {

/// Vector2f Basic Operations: the ports "s1" … "s10", at least 2 shown.
extern const PortList summands;
/// Vector2f Basic Operations: the ports "1" … "10", at least 1 shown.
extern const PortList subtrahends;

} // namespace dialog
} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
