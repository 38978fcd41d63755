#ifndef KAVRIK_UNITS_BASIC_BLK_LOGIC_MUXDEMUX_GUI_PORTLISTS_H
#define KAVRIK_UNITS_BASIC_BLK_LOGIC_MUXDEMUX_GUI_PORTLISTS_H

#include "kavrik/units/basic/dialogsupport/PortCountDialogs.h"

namespace kavrik {
namespace units {
namespace basic {
namespace muxdemux {
namespace dialog {

/// Mux/Demux: the ports "i0" … "i9", at least 2 shown.
extern const PortList multiplexed;
/// Mux/Demux: the ports "f0" … "f9", at least 2 shown.
extern const PortList demultiplexed;

} // namespace dialog
} // namespace muxdemux
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
