#ifndef KAVRIK_UNITS_ROVALO_DIGITALOUTPUTARRAY_H
#define KAVRIK_UNITS_ROVALO_DIGITALOUTPUTARRAY_H

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// Sets the digital outputs from the bits of "value" (bit i is output i).
class DigitalOutputArray : public RovaloBlock {
public:
  explicit DigitalOutputArray(plugin::simulation::UnitDelegate& delegate);

protected:
  void run(Device& device) override;

private:
  plugin::simulation::BoundVariable _valueInput{plugin::simulation::INPUT_VARIABLE, "value"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
