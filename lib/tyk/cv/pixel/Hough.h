#ifndef TYK_CV_PIXEL_HOUGH_H
#define TYK_CV_PIXEL_HOUGH_H

#include <cstddef>

#include <opencv2/core/mat.hpp>

namespace tyk {
namespace cv {
namespace pixel {

/// Steps of the line parameter space: the distance rho in pixels and the
/// angle theta in radians.
struct HoughDelta {
  float rho;
  float theta;
};

/// The Hough line transform of a one-channel image, in which every non-zero
/// pixel (x, y) votes for the lines x cos(theta) + y sin(theta) = rho through
/// it, for theta = k * delta.theta, k = 0 .. round(pi / delta.theta) - 1 (at
/// least one angle), and rho rounded to the nearest multiple of delta.rho
/// within +-(width + height). A line is reported when its votes reach the
/// threshold and are a local maximum of the parameter space (above the
/// neighbours at the smaller rho and angle, not below those at the larger),
/// strongest first (ties: smaller angle, then smaller rho), at most
/// maxLineCount of them, as (rho, theta) pairs.

/// Bytes of work buffer the transform needs; false for arguments it cannot
/// work with (an empty size, a delta that is not positive and finite or that
/// makes the parameter space absurdly large, maxLineCount < 1).
bool houghLineGetSize(int width, int height, HoughDelta delta, int maxLineCount, std::size_t* bytes);

/// Runs the transform with a work buffer of at least the bytes
/// houghLineGetSize gave; lines gets up to maxLineCount pairs and *count
/// their number. False for arguments houghLineGetSize refuses.
bool houghLine(const ::cv::Mat& src, HoughDelta delta, int threshold, float* lines, int maxLineCount,
               int* count, void* buffer);

} // namespace pixel
} // namespace cv
} // namespace tyk

#endif
