#ifndef KAVRIK_UNITS_IMAGEPROCESSING_IMAGEINFO_H
#define KAVRIK_UNITS_IMAGEPROCESSING_IMAGEINFO_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace imageprocessing {

/// Writes the whole size of the image on "image" (not its region of interest) to "width" and
/// "height" on every step; a null image gives 0 and 0.
class ImageInfo : public plugin::simulation::Unit {
public:
  explicit ImageInfo(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _image{plugin::simulation::INPUT_VARIABLE, "image"};
  plugin::simulation::BoundVariable _width{plugin::simulation::OUTPUT_VARIABLE, "width"};
  plugin::simulation::BoundVariable _height{plugin::simulation::OUTPUT_VARIABLE, "height"};
};

} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
