/*
 * Passes velocity set-points to the device and reads the current velocities back in each cycle,
 * converting millimetres to metres and degrees to radians on the way out, and the reverse on the
 * way in.
 */
#include "DriveSystem.h"

namespace kavrik {
namespace units {
namespace rovalo {

DriveSystem::DriveSystem(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Drive System") {}

void DriveSystem::run(Device& device) {
  bump(device, "numDriveSystems");
  const float vx = read(_vxSetInput).toFloat();
  const float vy = read(_vySetInput).toFloat();
  const float omega = read(_omegaSetInput).toFloat();
  // A set-point of 500 becomes 0.5.
  device.writeOutput("vx_set", Variant(vx / 1000.0f));
  device.writeOutput("vy_set", Variant(vy / 1000.0f));
  // The robot's own conversion factors, kept for the same set-points and readings.
  device.writeOutput("omega_set", Variant(0.0174 * static_cast<double>(omega)));
  const float vxCurrent = device.readInput("vx_current").toFloat();
  const float vyCurrent = device.readInput("vy_current").toFloat();
  const float omegaCurrent = device.readInput("omega_current").toFloat();
  write(_vxOutput, Variant(1000.0f * vxCurrent));
  write(_vyOutput, Variant(1000.0f * vyCurrent));
  // This factor is not the exact inverse of 0.0174: 100 degrees/s goes out as 1.74, which would
  // convert back to about 99.7.
  write(_omegaOutput, Variant(57.296 * static_cast<double>(omegaCurrent)));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
