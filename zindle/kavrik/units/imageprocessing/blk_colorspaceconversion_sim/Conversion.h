#ifndef KAVRIK_UNITS_IMAGEPROCESSING_CONVERSION_H
#define KAVRIK_UNITS_IMAGEPROCESSING_CONVERSION_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace imageprocessing {

/// Converts the region of interest of each image on "input" into the format chosen by
/// "colorspace" (0 RGB, 1 BGR, 2 YCbCr, 3 HLS, 4 HSV; another number gives a null image) and
/// writes it to "output". A null input writes nothing.
class Conversion : public plugin::simulation::Unit {
public:
  explicit Conversion(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _input{plugin::simulation::INPUT_VARIABLE, "input"};
  plugin::simulation::BoundVariable _colorspace{plugin::simulation::INPUT_VARIABLE, "colorspace"};
  plugin::simulation::BoundVariable _output{plugin::simulation::OUTPUT_VARIABLE, "output"};
};

} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
