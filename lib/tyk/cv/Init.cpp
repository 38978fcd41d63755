/*
 * Makes images and segment lists usable through the core's variant registries, which hold the
 * function pointers given here.
 */
#include "tyk/cv/Init.h"

#include <string>

#include "tyk/core/image/Image.h"
#include "tyk/core/variant/Converter.h"
#include "tyk/core/variant/Math.h"
#include "tyk/cv/ImageTools.h"
#include "tyk/cv/SegmentList.h"

namespace tyk {
namespace cv {

void init() {
  static bool initialised = false;
  if (initialised) {
    return;
  }
  // Set before the registrations, so a call that is cut short by an exception is not repeated
  // later.
  initialised = true;
  using core::variant::Converter;
  using core::variant::Math;
  Math::singleton().registerBinaryOperator<core::image::Image>(Math::Addition, &imageAddition);
  Converter& converter = Converter::singleton();
  converter.registerFriendlyName("segmentlist", typeid(SegmentList));
  // The target type comes first and the source type second.
  converter.registerConvertFunction(typeid(std::string), typeid(SegmentList), &segmentListToString);
  converter.registerConvertFunction(typeid(SegmentList), typeid(std::string), &stringToSegmentList);
  Math::singleton().registerCompare<SegmentList>(Math::Equal, &segmentListIsEqual);
}

} // namespace cv
} // namespace tyk
