#ifndef KAVRIK_UNITS_IMAGEPROCESSING_TESTS_IMAGEFIXTURES_H
#define KAVRIK_UNITS_IMAGEPROCESSING_TESTS_IMAGEFIXTURES_H

#include <opencv2/core.hpp>

#include "tyk/core/image/Image.h"

namespace imagetest {

/// A core image of the format holding a copy of the matrix's pixels (8-bit, channels as the
/// format has them).
tyk::core::image::Image fromMat(const cv::Mat& pixels, tyk::core::image::Format format);

/// The image's region of interest as a dense matrix copy.
cv::Mat toMat(const tyk::core::image::Image& image);

/// The image with the region of interest (x, y, w, h).
tyk::core::image::Image withRoi(tyk::core::image::Image image, int x, int y, unsigned w, unsigned h);

/// True when both matrices have the same size, type and bytes.
bool sameBytes(const cv::Mat& a, const cv::Mat& b);

/// A black RGB image with a few coloured discs and rectangles (drawn with cv::circle and
/// cv::rectangle): red, green, blue, yellow and a large magenta bar.
cv::Mat colourScene(int width = 96, int height = 72);

/// A black grey image with white discs and rectangles of known sizes for the tracker.
cv::Mat blobScene();

} // namespace imagetest

#endif
