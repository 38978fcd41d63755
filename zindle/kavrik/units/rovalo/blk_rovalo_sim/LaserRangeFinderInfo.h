/*
 * Splits the newest scan of one laser range finder into separate outputs: header fields, angles,
 * timing, range limits and array lengths. The sequence number ties the methods together: run()
 * compares it to decide whether to write, and reset() puts it back to 0.
 */
#ifndef KAVRIK_UNITS_ROVALO_LASERRANGEFINDERINFO_H
#define KAVRIK_UNITS_ROVALO_LASERRANGEFINDERINFO_H

#include <cstdint>
#include <string>

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The header and parameters of each new scan of laser range finder "address".
class LaserRangeFinderInfo : public RovaloBlock {
public:
  explicit LaserRangeFinderInfo(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  // Name of the device input that holds the scan, built once from "scan" and the address; run()
  // reads through it on every call.
  std::string _scan;
  // Number of the scan last published. It is compared for inequality only, so a number that jumps
  // back also counts as a new scan.
  std::uint32_t _sequence = 0;
  plugin::simulation::BoundVariable _seqOutput{plugin::simulation::OUTPUT_VARIABLE, "seq"};
  plugin::simulation::BoundVariable _stampOutput{plugin::simulation::OUTPUT_VARIABLE, "stamp"};
  plugin::simulation::BoundVariable _frameIdOutput{plugin::simulation::OUTPUT_VARIABLE, "frame_id"};
  plugin::simulation::BoundVariable _angleMinOutput{plugin::simulation::OUTPUT_VARIABLE, "angle_min"};
  plugin::simulation::BoundVariable _angleMaxOutput{plugin::simulation::OUTPUT_VARIABLE, "angle_max"};
  plugin::simulation::BoundVariable _angleIncrementOutput{plugin::simulation::OUTPUT_VARIABLE, "angle_increment"};
  plugin::simulation::BoundVariable _timeIncrementOutput{plugin::simulation::OUTPUT_VARIABLE, "time_increment"};
  plugin::simulation::BoundVariable _scanTimeOutput{plugin::simulation::OUTPUT_VARIABLE, "scan_time"};
  plugin::simulation::BoundVariable _rangeMinOutput{plugin::simulation::OUTPUT_VARIABLE, "range_min"};
  plugin::simulation::BoundVariable _rangeMaxOutput{plugin::simulation::OUTPUT_VARIABLE, "range_max"};
  // This and the next output carry element counts, not the measured values themselves.
  plugin::simulation::BoundVariable _numRangesOutput{plugin::simulation::OUTPUT_VARIABLE, "num_ranges"};
  plugin::simulation::BoundVariable _numIntensitiesOutput{plugin::simulation::OUTPUT_VARIABLE, "num_intensities"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
