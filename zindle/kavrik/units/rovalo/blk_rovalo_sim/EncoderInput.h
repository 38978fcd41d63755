#ifndef KAVRIK_UNITS_ROVALO_ENCODERINPUT_H
#define KAVRIK_UNITS_ROVALO_ENCODERINPUT_H

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The encoder input's velocity and position, each written on its own change; "resetPosition"
/// goes to the device unchanged.
class EncoderInput : public RovaloBlock {
public:
  explicit EncoderInput(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  LastValue<float> _velocity;
  LastValue<float> _position;
  plugin::simulation::BoundVariable _resetPositionInput{plugin::simulation::INPUT_VARIABLE, "resetPosition"};
  plugin::simulation::BoundVariable _velocityOutput{plugin::simulation::OUTPUT_VARIABLE, "velocity"};
  plugin::simulation::BoundVariable _positionOutput{plugin::simulation::OUTPUT_VARIABLE, "position"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
