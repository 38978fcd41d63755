#ifndef TYK_CORE_IMAGE_IMAGEIMPL_H
#define TYK_CORE_IMAGE_IMAGEIMPL_H

#include <memory>

#include "tyk/core/image/Image.h"

namespace tyk {
namespace core {
namespace image {

/// Storage record of an Image. Copying it shares the pixels.
class ImageImpl {
public:
  ImageImpl() : step(0) {}

  ImageInfo info;
  int step;
  std::shared_ptr<unsigned char> pixels;
  Roi roi;
  Vector<Line> lines;
  Vector<Circle> circles;
  Vector<Point> points;
  SegmentList segments;
  Image::CustomData customData;
};

} // namespace image
} // namespace core
} // namespace tyk

#endif
