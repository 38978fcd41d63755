#ifndef KAVRIK_UNITS_ROVALO_AXESCOUNT_H
#define KAVRIK_UNITS_ROVALO_AXESCOUNT_H

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The number of arm axes found, written on change.
class AxesCount : public RovaloBlock {
public:
  explicit AxesCount(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  LastValue<int> _last;
  plugin::simulation::BoundVariable _numAxesOutput{plugin::simulation::OUTPUT_VARIABLE, "num_axes"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
