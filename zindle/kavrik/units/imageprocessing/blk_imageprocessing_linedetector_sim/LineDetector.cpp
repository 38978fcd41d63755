/*
 * Runs up to two line searches on the source image and publishes the outcome of the last one run.
 * Settings go into the detector before the first search, so both searches use the same values.
 */
#include "LineDetector.h"

#include "tyk/core/image/Image.h"

namespace kavrik {
namespace units {
namespace imageprocessing {

typedef tyk::core::variant::Variant Variant;

LineDetector::LineDetector(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void LineDetector::step() {
  const tyk::core::image::Image source = read(_source).toImage();
  const int threshold = read(_threshold).toInt();
  // Negative search values become large unsigned ones, which put the band outside every image.
  _detector.setThreshold(threshold < 0 ? 0u : static_cast<unsigned int>(threshold));
  _detector.setSearchStart(static_cast<unsigned int>(read(_searchstart).toInt()));
  _detector.setSearchHeight(static_cast<unsigned int>(read(_searchheight).toInt()));

  // Starting at -1 makes a point that the search leaves untouched count as no line.
  tyk::core::Point point(-1, -1);
  tyk::core::image::Image result = _detector.findLine(source, 0, &point);
  // Column 0 is a valid hit; only a negative x starts the second search. Its image and point both
  // replace the first ones, so the outputs always belong together: -1 and then 40 gives x 40 and
  // found true.
  if (point.x() < 0) {
    tyk::core::Point second(-1, -1);
    result = _detector.findLine(source, 1, &second);
    point = second;
  }
  write(_destimage, Variant(result));
  write(_x, Variant(point.x()));
  write(_found, Variant(point.x() >= 0));
}

} // namespace imageprocessing
} // namespace units
} // namespace kavrik
