#ifndef TYK_CORE_IMAGE_SEGMENTLIST_H
#define TYK_CORE_IMAGE_SEGMENTLIST_H

#include "tyk/core/List.h"
#include "tyk/core/image/Segment.h"

namespace tyk {
namespace core {
namespace image {

/// The segments found in an image, carried by the image as an overlay.
class SegmentList : public List<Segment> {
public:
  SegmentList() {}
  ~SegmentList() override {}
};

} // namespace image
} // namespace core
} // namespace tyk

#endif
