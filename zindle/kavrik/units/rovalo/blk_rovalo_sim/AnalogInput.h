#ifndef KAVRIK_UNITS_ROVALO_ANALOGINPUT_H
#define KAVRIK_UNITS_ROVALO_ANALOGINPUT_H

#include <string>

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The analog input "ain" + address as "value", written on change.
class AnalogInput : public RovaloBlock {
public:
  explicit AnalogInput(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  std::string _name;
  LastValue<float> _last;
  plugin::simulation::BoundVariable _valueOutput{plugin::simulation::OUTPUT_VARIABLE, "value"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
