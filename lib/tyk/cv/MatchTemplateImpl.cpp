/*
 * Searches a stored image for the place where a template correlates best. setImage keeps the image
 * as given; match converts it and the template to RGB on each call, has OpenCV write one float
 * score per position into _result, and takes the maximum. The buffer outlives the call so that
 * searches of equal size can reuse it. A search that throws one of the caught exceptions is logged
 * and gives the default answer.
 */
#include "tyk/cv/MatchTemplateImpl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <opencv2/core/core_c.h>
#include <opencv2/imgproc/imgproc_c.h>

#include "tyk/core/Exception.h"
#include "tyk/core/image/OpenCV.h"
#include "tyk/cv/Convert.h"
#include "tyk/cv/pixel/Frame.h"

namespace tyk {
namespace cv {

using core::image::Image;

MatchTemplateImpl::MatchTemplateImpl() : _result(nullptr) {}

MatchTemplateImpl::~MatchTemplateImpl() {
  if (_result) {
    cvReleaseImage(&_result);
  }
}

void MatchTemplateImpl::setImage(const Image& image) { _image = image; }

void MatchTemplateImpl::match(const Image& templ, core::Point* position, float* score) {
  core::Point best(0, 0);
  float bestScore = 0.0f;
  if (!_image.isNull() && !templ.isNull()) {
    const Image image = convert(_image, core::image::RGB);
    const Image part = convert(templ, core::image::RGB);
    const unsigned int iw = image.info().width;
    const unsigned int ih = image.info().height;
    const unsigned int tw = part.info().width;
    const unsigned int th = part.info().height;
    // A template larger than the image has no position to be compared at.
    if (!image.isNull() && !part.isNull() && tw <= iw && th <= ih) {
      try {
        // A template fits at iw - tw + 1 columns, and likewise for rows: 640x480 searched with
        // 40x30 gives 601x451 scores. The size test above keeps the unsigned subtraction from
        // wrapping.
        const CvSize size = cvSize(int(iw - tw + 1), int(ih - th + 1));
        if (_result && (_result->width != size.width || _result->height != size.height)) {
          // cvReleaseImage also sets _result to null, which leads into the creation below; if that
          // throws, the destructor finds no stale pointer.
          cvReleaseImage(&_result);
        }
        if (!_result) {
          _result = cvCreateImage(size, IPL_DEPTH_32F, 1);
        } else {
          cvZero(_result);
        }
        const core::image::OpenCV imageView(image);
        const core::image::OpenCV templView(part);
        cvMatchTemplate(imageView, templView, _result, CV_TM_CCOEFF_NORMED);
        double minimum = 0.0;
        double maximum = 0.0;
        CvPoint at = cvPoint(0, 0);
        CvPoint atMinimum = cvPoint(0, 0);
        cvMinMaxLoc(_result, &minimum, &maximum, &atMinimum, &at);
        // A maximum that is not finite leaves the default answer, and rounding slightly above 1 is
        // cut to 1.
        if (std::isfinite(maximum)) {
          best = core::Point(at.x, at.y);
          bestScore = static_cast<float>(std::min(maximum, 1.0));
        }
      } catch (const ::cv::Exception& e) {
        pixel::logLine(std::string("tyk::cv::MatchTemplate::match: ") + e.err);
      } catch (const std::bad_alloc&) {
        pixel::logLine("tyk::cv::MatchTemplate::match: out of memory");
      } catch (const core::Exception& e) {
        pixel::logLine(std::string("tyk::cv::MatchTemplate::match: ") + e.what());
      }
    }
  }
  if (position) {
    *position = best;
  }
  if (score) {
    *score = bestScore;
  }
}

} // namespace cv
} // namespace tyk
