#ifndef TYK_CV_TESTS_CVTESTSUPPORT_H
#define TYK_CV_TESTS_CVTESTSUPPORT_H

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "tyk/core/image/Image.h"

/// Collects the core log's lines for the duration of a test.
class LogCapture : public ::testing::Test {
protected:
  LogCapture();
  ~LogCapture() override;
  std::vector<std::string> lines;
};

/// An image of the format with pixels from a seeded generator (row padding
/// left zero).
tyk::core::image::Image randomImage(unsigned width, unsigned height, tyk::core::image::Format format,
                                    std::uint32_t seed);

/// An image whose ImageInfo is given as is (fields possibly set by hand),
/// pixels filled with the byte.
tyk::core::image::Image rawImage(const tyk::core::image::ImageInfo& info, unsigned char fill);

/// ImageInfo values set by hand so that the pixels do not hold the format
/// (channels that disagree with it, two bytes per channel), of the given size,
/// plus the null image's info.
std::vector<tyk::core::image::ImageInfo> malformedInfos(unsigned width, unsigned height);

/// The image's pixels (not its ROI) as a dense matrix copy.
cv::Mat pixels(const tyk::core::image::Image& image);

/// The rows of a dense matrix, row by row without padding.
std::vector<unsigned char> denseBytes(const cv::Mat& m);

/// Sets the byte at (x, y, channel).
void setByte(tyk::core::image::Image& image, int x, int y, int channel, unsigned char value);

/// The image's pixels in hexadecimal, rows without padding.
std::string hex(const tyk::core::image::Image& image);

/// The image with the given region of interest.
tyk::core::image::Image withRoi(tyk::core::image::Image image, int x, int y, unsigned w, unsigned h);

/// A Gray (or other format) image of the size, all zero, with the rectangle
/// (x, y, w, h) set to the value in every channel.
tyk::core::image::Image filledRect(unsigned width, unsigned height, tyk::core::image::Format format, int x,
                                   int y, unsigned w, unsigned h, unsigned char value);

/// A Gray image of sparse random blobs: about a third of the pixels 200, the
/// rest 0.
tyk::core::image::Image blobs(unsigned width, unsigned height, unsigned seed);

#endif
