#ifndef TYK_CV_MATCHTEMPLATEIMPL_H
#define TYK_CV_MATCHTEMPLATEIMPL_H

#include "tyk/core/Point.h"
#include "tyk/core/image/Image.h"

struct _IplImage;
typedef struct _IplImage IplImage;

namespace tyk {
namespace cv {

/// The work of MatchTemplate: the float result buffer, reused while the sizes
/// stay the same, and the image to search.
class MatchTemplateImpl {
public:
  MatchTemplateImpl();
  ~MatchTemplateImpl();
  MatchTemplateImpl(const MatchTemplateImpl&) = delete;
  MatchTemplateImpl& operator=(const MatchTemplateImpl&) = delete;

  void setImage(const core::image::Image& image);
  void match(const core::image::Image& templ, core::Point* position, float* score);

private:
  IplImage* _result;
  core::image::Image _image;
};

} // namespace cv
} // namespace tyk

#endif
