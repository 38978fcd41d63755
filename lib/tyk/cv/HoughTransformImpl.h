#ifndef TYK_CV_HOUGHTRANSFORMIMPL_H
#define TYK_CV_HOUGHTRANSFORMIMPL_H

#include <cstddef>
#include <mutex>

#include "tyk/core/image/Image.h"
#include "tyk/cv/pixel/Hough.h"

namespace tyk {
namespace cv {

/// The settings of one Hough transform and the work buffers all share.
///
/// transform: the ROI's non-zero pixels vote as pixel/Hough.h describes; each
/// line (rho, theta) found becomes, in single precision with a = cos theta,
/// b = sin theta, x0 = a rho, y0 = b rho, the overlay from
/// (x0 - 1000 b, y0 + 1000 a) to (x0 + 1000 b, y0 - 1000 a), each coordinate
/// truncated toward zero, in ROI coordinates. Failures log one line and give
/// the input:
/// - not exactly one channel: "tyk::cv::HoughtTransform::transform: only
///   binary images accepted";
/// - a delta or maxLineCount the transform cannot work with, or a line buffer
///   smaller than maxLineCount (after freeBuffer, or when setMaxLineCount could
///   not get its memory): "tyk::cv::HoughtTransform::transform: invalid
///   arguments";
/// - a work buffer that cannot be had: "tyk::cv::HoughtTransform::transform:
///   not enough memory".
/// The buffers only grow until freeBuffer; one mutex guards them, so
/// transforms, setMaxLineCount and freeBuffer of any instances take turns.
class HoughTransformImpl {
public:
  HoughTransformImpl();

  void setMaxLineCount(int n);
  void setDelta(float rho, float theta);
  void setThreshold(int threshold);
  core::image::Image transform(const core::image::Image& image);
  static void freeBuffer();

private:
  pixel::HoughDelta _delta;
  int _maxLineCount;
  int _threshold;

  static std::mutex _mutex;
  static void* _buffer;
  static std::size_t _bufferSize;
  static float* _lineBuffer;
  static std::size_t _lineBufferSize;
};

} // namespace cv
} // namespace tyk

#endif
