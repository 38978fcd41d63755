#ifndef KAVRIK_UNITS_ROVALO_BUMPER_H
#define KAVRIK_UNITS_ROVALO_BUMPER_H

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The bumper as "value", written on change.
class Bumper : public RovaloBlock {
public:
  explicit Bumper(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  LastValue<bool> _last;
  plugin::simulation::BoundVariable _valueOutput{plugin::simulation::OUTPUT_VARIABLE, "value"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
