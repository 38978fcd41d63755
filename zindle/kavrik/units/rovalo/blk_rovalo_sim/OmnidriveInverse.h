#ifndef KAVRIK_UNITS_ROVALO_OMNIDRIVEINVERSE_H
#define KAVRIK_UNITS_ROVALO_OMNIDRIVEINVERSE_H

#include "plugin/simulation/Unit.h"
#include "tyk/rovalo/api2/OmniDriveModel.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The three motor speeds (rpm) of drive "type" to the robot velocity (mm/s, mm/s, degrees/s).
class OmnidriveInverse : public plugin::simulation::Unit {
public:
  explicit OmnidriveInverse(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  tyk::rovalo::api2::OmniDriveModel _model;
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
