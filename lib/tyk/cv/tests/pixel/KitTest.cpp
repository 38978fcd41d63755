/*
 * Checks the pixel kit at its edges: how mean rounds halves, which destination sizes make a call
 * throw, and what the aligned allocator returns for good and impossible sizes.
 */
#include <cstdint>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "tyk/cv/pixel/Kit.h"

namespace kit = tyk::cv::pixel;

TEST(KitTest, MeanRoundsTiesToEven) {
  const struct {
    int a, b, mean;
  } cases[] = {{0, 0, 0},       {0, 1, 0},       {1, 2, 2},       {2, 3, 2},       {3, 4, 4},
               {100, 201, 150}, {101, 202, 152}, {254, 255, 254}, {255, 255, 255}, {0, 255, 128}};
  for (const auto& c : cases) {
    const cv::Mat a(1, 1, CV_8UC1, cv::Scalar(c.a)), b(1, 1, CV_8UC1, cv::Scalar(c.b));
    cv::Mat dst(1, 1, CV_8UC1);
    kit::mean(a, b, dst);
    EXPECT_EQ(c.mean, dst.at<std::uint8_t>(0, 0)) << c.a << " + " << c.b;
  }
}

TEST(KitTest, DestinationsOfTheWrongSizeAreRefused) {
  const cv::Mat src(3, 5, CV_8UC3, cv::Scalar(1, 2, 3));
  cv::Mat small(3, 4, CV_8UC3);
  EXPECT_THROW(kit::copy(src, small), cv::Exception);
  EXPECT_THROW(kit::mirror(src, small, kit::Both), cv::Exception);
  cv::Mat same(3, 5, CV_8UC3);
  // A 3 x 5 source transposes to 5 x 3, so a destination of the source's own size is wrong here.
  EXPECT_THROW(kit::transpose(src, same), cv::Exception);
  EXPECT_THROW(kit::mean(src, small, same), cv::Exception);
}

TEST(KitTest, AlignedThreeChannelBuffers) {
  const struct {
    int width, height;
    bool ok;
  } cases[] = {{1, 1, true},   {641, 480, true},        {0, 5, false},
               {5, -1, false}, {100000, 100000, false}, {715827883, 1, false}};
  for (const auto& c : cases) {
    int step = -1;
    unsigned char* buffer = kit::allocC3(c.width, c.height, &step);
    EXPECT_EQ(c.ok, buffer != nullptr) << c.width << "x" << c.height;
    if (buffer) {
      EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(buffer) % 64);
      EXPECT_EQ(0, step % 64);
      EXPECT_GE(step, c.width * 3);
      // Writing the last byte of the last row touches the far end of the promised buffer.
      buffer[std::size_t(step) * std::size_t(c.height - 1) + std::size_t(c.width) * 3 - 1] = 1;
    } else {
      EXPECT_EQ(0, step);
    }
    kit::freeAligned(buffer);
  }
  kit::freeAligned(nullptr);
}
