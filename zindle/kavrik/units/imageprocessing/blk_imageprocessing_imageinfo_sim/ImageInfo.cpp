/*
 * Copies width and height from the input image's info record to two outputs. The unit asks for
 * stepping on change and keeps no state between steps.
 */
#include "ImageInfo.h"

#include "tyk/core/image/Image.h"

namespace kavrik {
namespace units {
namespace imageprocessing {

typedef tyk::core::variant::Variant Variant;

ImageInfo::ImageInfo(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void ImageInfo::step() {
  const tyk::core::image::Image image = read(_image).toImage();
  write(_width, Variant(image.info().width));
  write(_height, Variant(image.info().height));
}

} // namespace imageprocessing
} // namespace units
} // namespace kavrik
