#ifndef TYK_CORE_IMAGE_SEGMENT_H
#define TYK_CORE_IMAGE_SEGMENT_H

#include <string>

#include "tyk/core/Color.h"
#include "tyk/core/Line.h"
#include "tyk/core/List.h"
#include "tyk/core/Point.h"

namespace tyk {
namespace core {
namespace image {

/// One colour segment found in an image. Copies share the run list until
/// either side writes.
class Segment {
public:
  Segment() : size(0), classIndex(0) {}

  /// Number of pixels.
  int size;
  /// Colour of the segment's colour class.
  Color color;
  /// Centre of mass of the pixels.
  Point center;
  /// Horizontal runs of pixels, each from the first to the last pixel of the run.
  List<Line> lines;
  int classIndex;
  std::string name;
};

} // namespace image
} // namespace core
} // namespace tyk

#endif
