#ifndef KAVRIK_UNITS_ROVALO_OMNIDRIVE_H
#define KAVRIK_UNITS_ROVALO_OMNIDRIVE_H

#include "plugin/simulation/Unit.h"
#include "tyk/rovalo/api2/OmniDriveModel.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// Robot velocity (mm/s, mm/s, degrees/s) to the three motor speeds (rpm) of drive "type".
class Omnidrive : public plugin::simulation::Unit {
public:
  explicit Omnidrive(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  tyk::rovalo::api2::OmniDriveModel _model;
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
