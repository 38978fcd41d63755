#ifndef KAVRIK_UNITS_ROVALO_DIGITALOUTPUTARRAYREADER_H
#define KAVRIK_UNITS_ROVALO_DIGITALOUTPUTARRAYREADER_H

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The states of digital outputs 0 to 7 as a bit mask "status", written on change.
class DigitalOutputArrayReader : public RovaloBlock {
public:
  explicit DigitalOutputArrayReader(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  LastValue<int> _last;
  plugin::simulation::BoundVariable _statusOutput{plugin::simulation::OUTPUT_VARIABLE, "status"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
