/*
 * Computes the motor speeds that give a wanted robot velocity, using the drive model selected by
 * "type". It steps on change and keeps no earlier results for comparison, so each step writes all
 * three speeds.
 */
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
  // Set up from "type" in each step before it projects the velocity, because the result depends on
  // the drive.
  tyk::rovalo::api2::OmniDriveModel _model;
  plugin::simulation::BoundVariable _typeInput{plugin::simulation::INPUT_VARIABLE, "type"};
  // Scaled by 0.001 before it reaches the model, as is vy: 500 becomes 0.5.
  plugin::simulation::BoundVariable _vxInput{plugin::simulation::INPUT_VARIABLE, "vx"};
  plugin::simulation::BoundVariable _vyInput{plugin::simulation::INPUT_VARIABLE, "vy"};
  plugin::simulation::BoundVariable _omegaInput{plugin::simulation::INPUT_VARIABLE, "omega"};
  plugin::simulation::BoundVariable _m1Output{plugin::simulation::OUTPUT_VARIABLE, "m1"};
  plugin::simulation::BoundVariable _m2Output{plugin::simulation::OUTPUT_VARIABLE, "m2"};
  plugin::simulation::BoundVariable _m3Output{plugin::simulation::OUTPUT_VARIABLE, "m3"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
