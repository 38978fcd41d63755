/*
 * Publishes the metadata of a laser scan, one output per field, with the lengths of the range and
 * intensity arrays in place of their contents. The constructor fixes the device input name from
 * the address. Each run reads the scan there and returns early if its sequence number equals the
 * one last published, so the outputs change together, once per scan.
 */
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
  // After a reset a scan numbered 0 counts as already published, so nothing is written until
  // another number arrives.
  if (scan.header.seq == _sequence) {
    return;
  }
  _sequence = scan.header.seq;
  write(_seqOutput, Variant(static_cast<unsigned int>(scan.header.seq)));
  write(_stampOutput, Variant(static_cast<unsigned int>(scan.header.stamp)));
  write(_frameIdOutput, Variant(scan.header.frame_id));
  write(_angleMinOutput, Variant(scan.angle_min));
  write(_angleMaxOutput, Variant(scan.angle_max));
  write(_angleIncrementOutput, Variant(scan.angle_increment));
  write(_timeIncrementOutput, Variant(scan.time_increment));
  write(_scanTimeOutput, Variant(scan.scan_time));
  write(_rangeMinOutput, Variant(scan.range_min));
  write(_rangeMaxOutput, Variant(scan.range_max));
  write(_numRangesOutput, Variant(scan.ranges.size()));
  write(_numIntensitiesOutput, Variant(scan.intensities.size()));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
