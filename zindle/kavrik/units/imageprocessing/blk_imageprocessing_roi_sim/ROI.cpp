/*
 * Passes the source image on with a region of interest attached.
 */
#include "ROI.h"

#include "tyk/core/image/Image.h"

namespace kavrik {
namespace units {
namespace imageprocessing {

typedef tyk::core::variant::Variant Variant;

ROI::ROI(plugin::simulation::UnitDelegate& delegate) : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void ROI::step() {
  tyk::core::image::Image image = read(_source).toImage();
  // Returning here leaves "dest" unwritten, so a null source does not replace an earlier result
  // with an empty image.
  if (image.isNull()) {
    return;
  }
  tyk::core::image::setRoi(image, read(_roi).toRoi());
  write(_dest, Variant(image));
}

} // namespace imageprocessing
} // namespace units
} // namespace kavrik
