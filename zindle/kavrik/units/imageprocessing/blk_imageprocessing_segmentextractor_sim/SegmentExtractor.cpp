/*
 * Looks up one segment of the source image and reports its centre and size, or zeros when it does
 * not qualify.
 */
#include "SegmentExtractor.h"

#include "tyk/core/image/Image.h"

namespace kavrik {
namespace units {
namespace imageprocessing {

typedef tyk::core::variant::Variant Variant;

SegmentExtractor::SegmentExtractor(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void SegmentExtractor::step() {
  const tyk::core::image::Image source = read(_source).toImage();
  const int index = read(_segment).toInt();
  const unsigned int minArea = read(_minarea).toUInt();
  // value() gives a default entry (no pixels) for an index outside the list.
  const tyk::core::image::Segment entry = tyk::core::image::getSegmentList(source).value(index);
  // A negative size is set to 0 first; converted directly, -1 would become a huge unsigned number
  // and pass the area test.
  const unsigned int pixels = entry.size > 0 ? static_cast<unsigned int>(entry.size) : 0u;
  // The size must exceed the minimum: with 50, a segment of 50 pixels fails and one of 51 passes.
  // With 0, an empty or default entry still fails.
  if (index < 0 || minArea >= pixels) {
    write(_x, Variant(0));
    write(_y, Variant(0));
    write(_area, Variant(0));
    write(_found, Variant(0));
    return;
  }
  write(_x, Variant(entry.center.x()));
  write(_y, Variant(entry.center.y()));
  write(_area, Variant(pixels));
  write(_found, Variant(1));
}

} // namespace imageprocessing
} // namespace units
} // namespace kavrik
