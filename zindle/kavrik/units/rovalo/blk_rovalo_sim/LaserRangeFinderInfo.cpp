#include "LaserRangeFinderInfo.h"

#include "tyk/core/LaserScanMessage.h"

namespace kavrik {
namespace units {
namespace rovalo {

LaserRangeFinderInfo::LaserRangeFinderInfo(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Laser Rangefinder Info"),
      _scan(channelName("scan", channel("address"))) {}

void LaserRangeFinderInfo::reset() { _sequence = 0; }

void LaserRangeFinderInfo::run(Device& device) {
  const tyk::core::LaserScanMessage scan = device.readInput(_scan.c_str()).get<tyk::core::LaserScanMessage>();
  if (scan.header.seq == _sequence) {
    return;
  }
  _sequence = scan.header.seq;
  writeOutput("seq", Variant(static_cast<unsigned int>(scan.header.seq)));
  writeOutput("stamp", Variant(static_cast<unsigned int>(scan.header.stamp)));
  writeOutput("frame_id", Variant(scan.header.frame_id));
  writeOutput("angle_min", Variant(scan.angle_min));
  writeOutput("angle_max", Variant(scan.angle_max));
  writeOutput("angle_increment", Variant(scan.angle_increment));
  writeOutput("time_increment", Variant(scan.time_increment));
  writeOutput("scan_time", Variant(scan.scan_time));
  writeOutput("range_min", Variant(scan.range_min));
  writeOutput("range_max", Variant(scan.range_max));
  writeOutput("num_ranges", Variant(scan.ranges.size()));
  writeOutput("num_intensities", Variant(scan.intensities.size()));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
