#ifndef KAVRIK_UNITS_ROVALO_GYROSCOPE_H
#define KAVRIK_UNITS_ROVALO_GYROSCOPE_H

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The gyroscope's angle and rate in degrees; both written when either changed.
class Gyroscope : public RovaloBlock {
public:
  explicit Gyroscope(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  float _angle = 0.0f;
  float _rate = 0.0f;
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
