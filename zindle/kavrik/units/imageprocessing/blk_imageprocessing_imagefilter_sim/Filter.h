#ifndef KAVRIK_UNITS_IMAGEPROCESSING_FILTER_H
#define KAVRIK_UNITS_IMAGEPROCESSING_FILTER_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace imageprocessing {

/// Filters each image on "input" by "filter": 0 the minimum and 1 the maximum over a square mask
/// of side "mask", 2 the grey image with values below "param1" set to 0, any other number a null
/// image. The result is written to "output" on every step.
class Filter : public plugin::simulation::Unit {
public:
  explicit Filter(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _input{plugin::simulation::INPUT_VARIABLE, "input"};
  plugin::simulation::BoundVariable _filter{plugin::simulation::INPUT_VARIABLE, "filter"};
  plugin::simulation::BoundVariable _mask{plugin::simulation::INPUT_VARIABLE, "mask"};
  plugin::simulation::BoundVariable _param1{plugin::simulation::INPUT_VARIABLE, "param1"};
  plugin::simulation::BoundVariable _output{plugin::simulation::OUTPUT_VARIABLE, "output"};
};

} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
