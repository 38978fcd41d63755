#ifndef KAVRIK_UNITS_IMAGEPROCESSING_COLORRANGEFINDER_H
#define KAVRIK_UNITS_IMAGEPROCESSING_COLORRANGEFINDER_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace imageprocessing {

/// Masks the pixels of "input" whose hue, saturation and value lie inside "ranges" (hue minimum
/// and maximum in degrees, saturation and value minimum and maximum in percent), scaled to the
/// 8-bit HSV range; a hue minimum above the maximum selects the wrapped range. A null image or a
/// "ranges" without exactly six elements writes nothing.
class ColorRangeFinder : public plugin::simulation::Unit {
public:
  explicit ColorRangeFinder(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _input{plugin::simulation::INPUT_VARIABLE, "input"};
  plugin::simulation::BoundVariable _ranges{plugin::simulation::INPUT_VARIABLE, "ranges"};
  plugin::simulation::BoundVariable _output{plugin::simulation::OUTPUT_VARIABLE, "output"};
};

} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
