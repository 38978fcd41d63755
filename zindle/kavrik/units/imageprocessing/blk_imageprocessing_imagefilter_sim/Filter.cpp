#include "Filter.h"

#include "tyk/core/Size.h"
#include "tyk/core/image/Image.h"
#include "tyk/cv/Convert.h"
#include "tyk/cv/Thresholds.h"
#include "tyk/cv/filter/Filtering.h"

namespace kavrik {
namespace units {
namespace imageprocessing {

typedef tyk::core::variant::Variant Variant;

Filter::Filter(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Filter::step() {
  const tyk::core::image::Image input = read(_input).toImage();
  const int filter = read(_filter).toInt();
  // As unsigned numbers: a negative side becomes a mask larger than any image (a null result).
  const unsigned int side = static_cast<unsigned int>(read(_mask).toInt());
  const tyk::core::Size mask(side, side);
  tyk::core::image::Image output;
  switch (filter) {
  case 0:
    output = tyk::cv::filter::min(input, mask);
    break;
  case 1:
    output = tyk::cv::filter::max(input, mask);
    break;
  case 2:
    output = tyk::cv::thresholdLT(tyk::cv::convert(input, tyk::core::image::Gray), read(_param1).toInt(), 0);
    break;
  default:
    break;
  }
  write(_output, Variant(output));
}

} // namespace imageprocessing
} // namespace units
} // namespace kavrik
