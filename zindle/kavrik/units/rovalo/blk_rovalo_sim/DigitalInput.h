#ifndef KAVRIK_UNITS_ROVALO_DIGITALINPUT_H
#define KAVRIK_UNITS_ROVALO_DIGITALINPUT_H

#include <string>

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The digital input "din" + address as "value", written on change.
class DigitalInput : public RovaloBlock {
public:
  explicit DigitalInput(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  std::string _name;
  LastValue<bool> _last;
  plugin::simulation::BoundVariable _valueOutput{plugin::simulation::OUTPUT_VARIABLE, "value"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
