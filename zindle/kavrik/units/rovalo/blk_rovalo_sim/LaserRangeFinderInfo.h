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
  std::string _scan;
  std::uint32_t _sequence = 0;
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
