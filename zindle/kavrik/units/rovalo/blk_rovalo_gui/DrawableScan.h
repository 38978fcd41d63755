#ifndef KAVRIK_UNITS_ROVALO_DIALOG_DRAWABLESCAN_H
#define KAVRIK_UNITS_ROVALO_DIALOG_DRAWABLESCAN_H

#include "tyk/core/LaserScanMessage.h"

namespace kavrik {
namespace units {
namespace rovalo {
namespace dialog {

/// The scan as the laser dialogs draw it: at most LaserScanMessage::MaxValueCount ranges and
/// intensities, the most a scan can carry on its way from the robot. The scene makes an item per
/// range, so a larger scan (only a broken value holds one) would stall the editor for minutes; it
/// is cut with one Warning per dialog (`warned`).
tyk::core::LaserScanMessage drawableScan(const tyk::core::LaserScanMessage& scan, bool* warned);

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
