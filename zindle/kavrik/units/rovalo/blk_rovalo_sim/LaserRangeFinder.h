#ifndef KAVRIK_UNITS_ROVALO_LASERRANGEFINDER_H
#define KAVRIK_UNITS_ROVALO_LASERRANGEFINDER_H

#include <cstdint>
#include <string>

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// Hands each new scan of laser range finder "address" on as "scan". Registers itself with the
/// device when created, so that the device switches the scanner on for the run.
class LaserRangeFinder : public RovaloBlock {
public:
  explicit LaserRangeFinder(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  std::string _counter;
  std::string _scan;
  std::uint32_t _sequence = 0;
  plugin::simulation::BoundVariable _scanOutput{plugin::simulation::OUTPUT_VARIABLE, "scan"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
