#ifndef TYK_CV_FILTER_FILTERMAX_H
#define TYK_CV_FILTER_FILTERMAX_H

#include "tyk/cv/filter/WindowFilter.h"

namespace tyk {
namespace cv {
namespace filter {

/// Result pixel = the maximum of each channel over the kernel window.
class FilterMax : public WindowFilter {
public:
  FilterMax() : WindowFilter(pixel::maximum) {}
};

} // namespace filter
} // namespace cv
} // namespace tyk

#endif
