/*
 * Computes the robot velocity that results from three motor speeds, the opposite direction to
 * Omnidrive. The step runs on change, reads the drive type and speeds, and writes all three
 * velocity components.
 */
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
  // Must match the drive the speeds come from, so step() sets it from "type" before each use.
  tyk::rovalo::api2::OmniDriveModel _model;
  plugin::simulation::BoundVariable _typeInput{plugin::simulation::INPUT_VARIABLE, "type"};
  // The motor speeds go to the model unscaled; only the velocity outputs are converted.
  plugin::simulation::BoundVariable _m1Input{plugin::simulation::INPUT_VARIABLE, "m1"};
  plugin::simulation::BoundVariable _m2Input{plugin::simulation::INPUT_VARIABLE, "m2"};
  plugin::simulation::BoundVariable _m3Input{plugin::simulation::INPUT_VARIABLE, "m3"};
  plugin::simulation::BoundVariable _vxOutput{plugin::simulation::OUTPUT_VARIABLE, "vx"};
  plugin::simulation::BoundVariable _vyOutput{plugin::simulation::OUTPUT_VARIABLE, "vy"};
  // Converted from the model's radians to degrees on writing.
  plugin::simulation::BoundVariable _omegaOutput{plugin::simulation::OUTPUT_VARIABLE, "omega"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
