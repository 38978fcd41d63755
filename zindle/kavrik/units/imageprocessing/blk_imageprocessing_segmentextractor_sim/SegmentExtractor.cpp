#include "SegmentExtractor.h"

#include "tyk/core/image/Image.h"

namespace kavrik {
namespace units {
namespace imageprocessing {

typedef tyk::core::variant::Variant Variant;

SegmentExtractor::SegmentExtractor(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void SegmentExtractor::step() {
  const tyk::core::image::Image source = readInput("source").toImage();
  const int index = readInput("segment").toInt();
  const unsigned int minArea = readInput("minarea").toUInt();
  // value() gives a default entry (no pixels) for an index outside the list.
  const tyk::core::image::Segment entry = tyk::core::image::getSegmentList(source).value(index);
  const unsigned int pixels = entry.size > 0 ? static_cast<unsigned int>(entry.size) : 0u;
  if (index < 0 || minArea >= pixels) {
    writeOutput("x", Variant(0));
    writeOutput("y", Variant(0));
    writeOutput("area", Variant(0));
    writeOutput("found", Variant(0));
    return;
  }
  writeOutput("x", Variant(entry.center.x()));
  writeOutput("y", Variant(entry.center.y()));
  writeOutput("area", Variant(pixels));
  writeOutput("found", Variant(1));
}

} // namespace imageprocessing
} // namespace units
} // namespace kavrik
