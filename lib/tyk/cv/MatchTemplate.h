#ifndef TYK_CV_MATCHTEMPLATE_H
#define TYK_CV_MATCHTEMPLATE_H

#include "tyk/core/Point.h"
#include "tyk/core/image/Image.h"

namespace tyk {
namespace cv {

class MatchTemplateImpl;

/// Finds where a template fits best in a stored image. One instance is used
/// by one thread at a time (it keeps a result buffer between calls).
class MatchTemplate {
public:
  MatchTemplate();
  ~MatchTemplate();
  MatchTemplate(const MatchTemplate&) = delete;
  MatchTemplate& operator=(const MatchTemplate&) = delete;

  /// Stores the image to search in.
  void setImage(const core::image::Image& image);

  /// Compares the template's ROI, in RGB, with every position of the stored
  /// image's ROI, in RGB, by the normalised correlation coefficient (OpenCV's
  /// method 5) and gives the best position (the top-left corner of the match
  /// in ROI coordinates) and its score (at most 1; 1 everywhere for a constant
  /// template). A missing image or template, one that cannot be converted to
  /// RGB, or a template larger than the image gives (0, 0) and 0.
  void match(const core::image::Image& templ, core::Point* position, float* score);

private:
  MatchTemplateImpl* _impl;
};

} // namespace cv
} // namespace tyk

#endif
