#ifndef TYK_CV_BENCH_BENCHIMAGES_H
#define TYK_CV_BENCH_BENCHIMAGES_H

#include <opencv2/core.hpp>

#include "tyk/core/image/Image.h"
#include "tyk/cv/SegmentList.h"

/// 640 x 480 RGB camera-like frames and the class lists the benchmarks use.
namespace bench {

/// Eight colour discs and bars on a noisy grey background.
tyk::core::image::Image typicalImage();
/// Uniform noise in every channel.
tyk::core::image::Image noiseImage();
/// Eight classes, one per disc colour, each accepting its colour +- 12.
tyk::cv::SegmentList discClasses();
/// Eight classes splitting channel 0 into bands of 32; every pixel is classified.
tyk::cv::SegmentList bandClasses();
/// A matrix header over the image's pixels.
cv::Mat header(const tyk::core::image::Image& image);
/// One OpenCV thread, as the library runs.
void singleThread();

} // namespace bench

#endif
