#ifndef KAVRIK_UNITS_ROVALO_DISTANCESENSOR_H
#define KAVRIK_UNITS_ROVALO_DISTANCESENSOR_H

#include <string>

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The voltage of distance sensor "address" as "value" (on change); its heading in degrees
/// as "heading" at the start of the run.
class DistanceSensor : public RovaloBlock {
public:
  explicit DistanceSensor(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  int _number;
  std::string _name;
  LastValue<float> _last;
  plugin::simulation::BoundVariable _headingOutput{plugin::simulation::OUTPUT_VARIABLE, "heading"};
  plugin::simulation::BoundVariable _valueOutput{plugin::simulation::OUTPUT_VARIABLE, "value"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
