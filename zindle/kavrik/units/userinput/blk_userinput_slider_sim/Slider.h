#ifndef KAVRIK_UNITS_USERINPUT_SLIDER_H
#define KAVRIK_UNITS_USERINPUT_SLIDER_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace userinput {

/// Outputs the slider position that the block symbol writes to "value", as an int on "out".
class Slider : public plugin::simulation::Unit {
public:
  explicit Slider(plugin::simulation::UnitDelegate& delegate);

  void step() override;

private:
  plugin::simulation::BoundVariable _value{plugin::simulation::INPUT_VARIABLE, "value"};
  plugin::simulation::BoundVariable _out{plugin::simulation::OUTPUT_VARIABLE, "out"};
};

} // namespace userinput
} // namespace units
} // namespace kavrik

#endif
