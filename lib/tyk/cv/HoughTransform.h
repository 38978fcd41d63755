#ifndef TYK_CV_HOUGHTRANSFORM_H
#define TYK_CV_HOUGHTRANSFORM_H

#include "tyk/core/image/Image.h"

namespace tyk {
namespace cv {

class HoughTransformImpl;

/// Straight lines of a one-channel edge image, drawn as line overlays. All
/// instances share their work buffers; calls from several threads wait for
/// each other and give the results they would give one after the other.
class HoughTransform {
public:
  HoughTransform();
  ~HoughTransform();
  HoughTransform(const HoughTransform&) = delete;
  HoughTransform& operator=(const HoughTransform&) = delete;

  /// The most lines reported; grows the shared line buffer when it holds
  /// fewer.
  void setMaxLineCount(int n);
  /// Steps of the distance rho (pixels) and the angle theta (radians).
  void setDelta(float rho, float theta);
  /// The least number of votes a line needs.
  void setThreshold(int threshold);

  /// A copy of the image with one line overlay per line found in its ROI (see
  /// HoughTransformImpl), or the input itself after a logged failure.
  core::image::Image transform(const core::image::Image& image);

  /// Frees the shared buffers; a transform then needs setMaxLineCount again.
  static void freeBuffer();

private:
  HoughTransformImpl* _impl;
};

} // namespace cv
} // namespace tyk

#endif
