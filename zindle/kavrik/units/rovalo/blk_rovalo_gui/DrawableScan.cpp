/*
 * Limits the scan a dialog hands to its scene: one within the limit comes back unchanged, a larger
 * one as a shortened copy.
 */
#include "DrawableScan.h"

#include "tessil/Log.h"

namespace kavrik {
namespace units {
namespace rovalo {
namespace dialog {

using tyk::core::LaserScanMessage;

LaserScanMessage drawableScan(const LaserScanMessage& scan, bool* warned) {
  const int limit = LaserScanMessage::MaxValueCount;
  if (scan.ranges.size() <= limit && scan.intensities.size() <= limit) {
    return scan;
  }
  // The flag belongs to the caller and is not reset here, so a stream of oversized scans logs
  // once.
  if (!*warned) {
    *warned = true;
    tessil::Log::singleton() << tessil::Log::Warning
                             << TYK_MESSAGE("kavrik::units::rovalo::DrawableScan",
                                            "A laser scan of %1 ranges is drawn with its first %2 only.")
                                    .arg(static_cast<long long>(scan.ranges.size()))
                                    .arg(limit)
                             << '\n';
  }
  // Each list is cut only if it is itself too long, since resizing a shorter one would lengthen
  // it.
  LaserScanMessage cut(scan);
  if (cut.ranges.size() > limit) {
    cut.ranges.resize(limit);
  }
  if (cut.intensities.size() > limit) {
    cut.intensities.resize(limit);
  }
  return cut;
}

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik
