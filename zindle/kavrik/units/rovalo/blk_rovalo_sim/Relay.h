#ifndef KAVRIK_UNITS_ROVALO_RELAY_H
#define KAVRIK_UNITS_ROVALO_RELAY_H

#include <string>

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// Sets relay "address" to "value" as it is and counts itself as its driver in this cycle.
class Relay : public RovaloBlock {
public:
  explicit Relay(plugin::simulation::UnitDelegate& delegate);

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
