/*
 * Links one motor's inputs and outputs to device channels named after its address. The channel
 * names are fixed at construction, while the last-value caches change with each run and are
 * cleared by reset().
 */
#ifndef KAVRIK_UNITS_ROVALO_MOTOR_H
#define KAVRIK_UNITS_ROVALO_MOTOR_H

#include <string>

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// Drives motor "address" directly and reports its velocity, position and current (each on change).
class Motor : public RovaloBlock {
public:
  explicit Motor(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  std::string _position;
  std::string _velocity;
  std::string _current;
  // Channels for commands to the motor start here; the three names above are for measurements read
  // from it.
  std::string _resetPosition;
  std::string _setVelocity;
  std::string _brake;
  // Last reported values, which writeOnChange needs to tell whether an output has to be written
  // again.
  LastValue<float> _lastVelocity;
  LastValue<float> _lastPosition;
  LastValue<float> _lastCurrent;
  plugin::simulation::BoundVariable _setvelInput{plugin::simulation::INPUT_VARIABLE, "setvel"};
  plugin::simulation::BoundVariable _resetposInput{plugin::simulation::INPUT_VARIABLE, "resetpos"};
  plugin::simulation::BoundVariable _brakeInput{plugin::simulation::INPUT_VARIABLE, "brake"};
  plugin::simulation::BoundVariable _actualvelOutput{plugin::simulation::OUTPUT_VARIABLE, "actualvel"};
  plugin::simulation::BoundVariable _actualposOutput{plugin::simulation::OUTPUT_VARIABLE, "actualpos"};
  plugin::simulation::BoundVariable _currentOutput{plugin::simulation::OUTPUT_VARIABLE, "current"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
