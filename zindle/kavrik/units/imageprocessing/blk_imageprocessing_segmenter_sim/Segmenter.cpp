/*
 * Segments the source image with a detector object that keeps its colour segments between steps.
 */
#include "Segmenter.h"

#include "tyk/core/image/Image.h"
#include "tyk/cv/SegmentList.h"

namespace kavrik {
namespace units {
namespace imageprocessing {

typedef tyk::core::variant::Variant Variant;

Segmenter::Segmenter(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Segmenter::step() {
  const tyk::core::image::Image source = read(_source).toImage();
  const Variant list = read(_segmentlist);
  // Comparing stamps avoids comparing or reloading whole lists. The stamp is stored together with
  // the load; a step where only the image changed skips both.
  if (list.id() != _loaded) {
    _loaded = list.id();
    _segmenter.setColorSegments(list.get<tyk::cv::SegmentList>());
  }
  write(_dest, Variant(_segmenter.doSegmentation(source)));
}

} // namespace imageprocessing
} // namespace units
} // namespace kavrik
