/*
 * Scales the six bounds to 8 bits, converts the input to HSV and writes the mask of pixels that
 * lie between them.
 */
#include "ColorRangeFinder.h"

#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"
#include "tyk/cv/Convert.h"
#include "tyk/cv/Thresholds.h"

namespace kavrik {
namespace units {
namespace imageprocessing {

typedef tyk::core::variant::Variant Variant;

ColorRangeFinder::ColorRangeFinder(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

namespace {

/// v * 255 / range, truncated toward zero; 64 bits, so that no bound overflows.
int scaled(int value, int range) { return static_cast<int>(static_cast<long long>(value) * 255 / range); }

} // namespace

void ColorRangeFinder::step() {
  const tyk::core::image::Image input = read(_input).toImage();
  const tyk::core::Vector<int> ranges = read(_ranges).toIntVector();
  // The size check also protects the indexing below, which reads elements 0 to 5.
  if (input.isNull() || ranges.size() != 6) {
    return;
  }
  tyk::core::Vector<int> lower;
  tyk::core::Vector<int> upper;
  // Even elements are minimums and odd ones maximums, regrouped here into one vector per bound in
  // the channel order hue, saturation, value. A hue of 120 degrees becomes 120 * 255 / 360 = 85,
  // and 50 percent becomes 127.
  lower << scaled(ranges[0], 360) << scaled(ranges[2], 100) << scaled(ranges[4], 100);
  upper << scaled(ranges[1], 360) << scaled(ranges[3], 100) << scaled(ranges[5], 100);
  const tyk::core::image::Image hsv = tyk::cv::convert(input, tyk::core::image::HSV);
  write(_output, Variant(tyk::cv::inRange(hsv, lower, upper)));
}

} // namespace imageprocessing
} // namespace units
} // namespace kavrik
