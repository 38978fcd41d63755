#ifndef TYK_CV_FILTER_FILTERMIN_H
#define TYK_CV_FILTER_FILTERMIN_H

#include "tyk/cv/filter/WindowFilter.h"

namespace tyk {
namespace cv {
namespace filter {

/// Result pixel = the minimum of each channel over the kernel window.
class FilterMin : public WindowFilter {
public:
  FilterMin() : WindowFilter(pixel::minimum) {}
};

} // namespace filter
} // namespace cv
} // namespace tyk

#endif
