#ifndef KAVRIK_UNITS_ROVALO_DIGITALOUTPUT_H
#define KAVRIK_UNITS_ROVALO_DIGITALOUTPUT_H

#include <string>

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// Sets digital output "address" to "value" and counts itself as its driver in this cycle.
class DigitalOutput : public RovaloBlock {
public:
  explicit DigitalOutput(plugin::simulation::UnitDelegate& delegate);

protected:
  void run(Device& device) override;

private:
  std::string _output;
  std::string _counter;
  plugin::simulation::BoundVariable _valueInput{plugin::simulation::INPUT_VARIABLE, "value"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
