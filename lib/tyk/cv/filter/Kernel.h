#ifndef TYK_CV_FILTER_KERNEL_H
#define TYK_CV_FILTER_KERNEL_H

#include "tyk/core/Point.h"
#include "tyk/core/Size.h"

namespace tyk {
namespace cv {
namespace filter {

/// A kernel's size and the position of its anchor in it.
class Kernel {
public:
  Kernel(unsigned int width, unsigned int height, unsigned int anchorX, unsigned int anchorY)
      : size(width, height), anchor(int(anchorX), int(anchorY)) {}

  core::Size size;
  core::Point anchor;
};

} // namespace filter
} // namespace cv
} // namespace tyk

#endif
