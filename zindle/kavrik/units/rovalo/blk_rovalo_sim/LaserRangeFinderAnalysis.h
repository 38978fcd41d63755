#ifndef KAVRIK_UNITS_ROVALO_LASERRANGEFINDERANALYSIS_H
#define KAVRIK_UNITS_ROVALO_LASERRANGEFINDERANALYSIS_H

#include <cstdint>

#include "plugin/simulation/Unit.h"
#include "tyk/core/variant/Id.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The nearest valid range of the scan "rangedata" inside the sector of "opening_angle" degrees
/// around "angle": range_max when the sector holds no valid range, the integer 0 when it holds fewer
/// than two beams or nothing can be measured.
class LaserRangeFinderAnalysis : public plugin::simulation::Unit {
public:
  explicit LaserRangeFinderAnalysis(plugin::simulation::UnitDelegate& delegate);
  void start() override;
  void step() override;

private:
  std::uint32_t _sequence = 0;
  tyk::core::variant::Id _angle = tyk::core::variant::Id::null;
  tyk::core::variant::Id _opening = tyk::core::variant::Id::null;
  plugin::simulation::BoundVariable _rangedataInput{plugin::simulation::INPUT_VARIABLE, "rangedata"};
  plugin::simulation::BoundVariable _angleInput{plugin::simulation::INPUT_VARIABLE, "angle"};
  plugin::simulation::BoundVariable _openingAngleInput{plugin::simulation::INPUT_VARIABLE, "opening_angle"};
  plugin::simulation::BoundVariable _distanceOutput{plugin::simulation::OUTPUT_VARIABLE, "distance"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
