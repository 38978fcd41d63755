/*
 * Reads an image and a format number on each step, looks the number up in a fixed table and writes
 * the converted image.
 */
#include "Conversion.h"

#include "tyk/core/image/Image.h"
#include "tyk/cv/Convert.h"

namespace kavrik {
namespace units {
namespace imageprocessing {

typedef tyk::core::variant::Variant Variant;

Conversion::Conversion(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

namespace {

// The position in this table is the "colorspace" number and must match the order of the dialog's
// list; a new format belongs at the end of both.
const tyk::core::image::Format targets[] = {tyk::core::image::RGB, tyk::core::image::BGR,
                                            tyk::core::image::YCbCr, tyk::core::image::HLS,
                                            tyk::core::image::HSV};

} // namespace

void Conversion::step() {
  const tyk::core::image::Image input = read(_input).toImage();
  if (input.isNull()) {
    return;
  }
  const int colorspace = read(_colorspace).toInt();
  // Taken from the table, so the range check below follows when a format is added; with five
  // entries it accepts 0 to 4.
  const int count = static_cast<int>(sizeof(targets) / sizeof(targets[0]));
  write(_output, Variant(colorspace >= 0 && colorspace < count ? tyk::cv::convert(input, targets[colorspace])
                                                               : tyk::core::image::Image()));
}

} // namespace imageprocessing
} // namespace units
} // namespace kavrik
