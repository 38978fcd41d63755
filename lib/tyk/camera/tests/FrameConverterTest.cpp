// Frame conversion: YUYV against colours converted by an independent script, MJPEG against
// OpenCV's own decoder, and every kind of bad frame refused with a reason.
#include <linux/videodev2.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CameraTestSupport.h"
#include "tyk/camera/FrameConverter.h"
#include "tyk/core/Exception.h"

namespace tyk {
namespace camera {
namespace {

using tyk::core::image::Image;

// Leaving bytesPerLine at 0 describes rows that follow each other without padding.
FrameLayout layout(std::uint32_t pixels, unsigned int w, unsigned int h, unsigned int bytesPerLine = 0) {
  FrameLayout l;
  l.pixelFormat = pixels;
  l.width = w;
  l.height = h;
  l.bytesPerLine = bytesPerLine;
  return l;
}

// Checks the image's shape first, then samples each bar in the first, middle and last row. A wrong
// row step would shift the lower rows and show up there even when the first row is right.
void expectBars(const Image& image, unsigned int width, unsigned int height) {
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.info().width, width);
  EXPECT_EQ(image.info().height, height);
  EXPECT_EQ(image.info().format, tyk::core::image::BGR);
  EXPECT_EQ(image.info().channels, 3);
  const auto& bars = cameratest::barColours();
  const unsigned int bar = width / static_cast<unsigned int>(bars.size());
  // With ten bars, a width of 640 gives 64 pixels per bar, so bar 3 is sampled at x = 3 * 64 + 32
  // = 224.
  for (std::size_t i = 0; i < bars.size(); ++i) {
    for (unsigned int y : {0u, height / 2, height - 1}) {
      // The middle of the bar: chroma is shared by pixel pairs, so edges may blend.
      const unsigned int x = static_cast<unsigned int>(i) * bar + bar / 2;
      const unsigned char* pixel = image.constData() + y * image.step() + x * 3;
      for (int c = 0; c < 3; ++c) {
        // YUV and back rounds each channel, so a difference of up to 2 is accepted.
        EXPECT_NEAR(pixel[c], bars[i][c], 2) << "bar " << i << " channel " << c << " row " << y;
      }
    }
  }
}

TEST(FrameConverterTest, YuyvBecomesTheColoursItWasMadeFrom) {
  const std::vector<unsigned char> frame = cameratest::yuyvBars(640, 480);
  // An empty frame means the script failed; stopping here keeps that from looking like a
  // conversion error.
  ASSERT_EQ(frame.size(), 640u * 480u * 2u) << "the script made no frame";
  expectBars(convertFrame(layout(V4L2_PIX_FMT_YUYV, 640, 480), frame.data(), frame.size()), 640, 480);
}

TEST(FrameConverterTest, YuyvRowsMayBePadded) {
  const std::vector<unsigned char> packed = cameratest::yuyvBars(160, 8);
  ASSERT_EQ(packed.size(), 160u * 8u * 2u);
  // Each row takes 320 bytes of pixels and 64 of padding, 384 in all.
  const unsigned int step = 160 * 2 + 64;
  // The last row ends with its pixels: 384 * 7 + 320 = 3008 bytes, not 8 * 384 = 3072. A converter
  // that demands padding after the last row would refuse this frame. The 0xEE filler shows as
  // wrong colours if it is read as pixels.
  std::vector<unsigned char> padded(step * 7 + 320, 0xEE);
  for (unsigned int y = 0; y < 8; ++y) {
    std::copy(packed.begin() + y * 320, packed.begin() + (y + 1) * 320, padded.begin() + y * step);
  }
  expectBars(convertFrame(layout(V4L2_PIX_FMT_YUYV, 160, 8, step), padded.data(), padded.size()), 160, 8);
}

TEST(FrameConverterTest, MjpegIsDecodedAsOpenCvDecodesIt) {
  const std::vector<unsigned char> jpeg = cameratest::jpegOf(cameratest::picture(320, 240));
  const Image image = convertFrame(layout(V4L2_PIX_FMT_MJPEG, 320, 240), jpeg.data(), jpeg.size());
  EXPECT_EQ(image.info().format, tyk::core::image::BGR);
  // Both sides decode the same bytes, so even a difference of 1 counts as a failure.
  EXPECT_EQ(cameratest::largestDifference(image, cameratest::decodedJpeg(jpeg)), 0);
  // The middle of the picture's white rectangle and of its red disc.
  const unsigned char* white = image.constData() + 100 * image.step() + 200 * 3;
  // In a 320x240 picture the disc is centred at x = 320 / 3 = 106, y = 120. The rectangle covers x
  // 160 to 239 and y 60 to 139, which holds the point (200, 100).
  const unsigned char* red = image.constData() + 120 * image.step() + 106 * 3;
  for (int c = 0; c < 3; ++c) {
    // JPEG is lossy, so flat areas may be off by a few steps. Channel 2 is red in BGR order.
    EXPECT_NEAR(white[c], 255, 8) << c;
    EXPECT_NEAR(red[c], c == 2 ? 255 : 0, 8) << c;
  }
}

struct BadFrame {
  const char* name;
  FrameLayout layout;
  std::vector<unsigned char> bytes;
  const char* reason;
};

// Makes a JPEG that claims an enormous height while its data stays that of a 16x16 picture, so the
// size has to be judged from the header.
std::vector<unsigned char> withHugeJpegHeader() {
  std::vector<unsigned char> jpeg = cameratest::jpegOf(cameratest::picture(16, 16));
  for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
    // FF C0 starts the baseline frame header. Two length bytes and one precision byte follow, so
    // the height lies at offsets 5 and 6; it becomes 0xFFF0, or 65520. The loop bound keeps these
    // offsets inside the buffer.
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = 0xFF;
      jpeg[i + 6] = 0xF0;
      break;
    }
  }
  return jpeg;
}

// Forty bytes keep the start of the file but none of the picture data.
std::vector<unsigned char> truncatedJpeg() {
  std::vector<unsigned char> jpeg = cameratest::jpegOf(cameratest::picture(64, 64));
  jpeg.resize(40);
  return jpeg;
}

class BadFrameTest : public ::testing::TestWithParam<BadFrame> {};

// A conversion that throws nothing has to fail explicitly, as the catch block would never run. The
// reason need only occur somewhere in the message.
TEST_P(BadFrameTest, IsRefusedWithItsReason) {
  const BadFrame& c = GetParam();
  try {
    convertFrame(c.layout, c.bytes.data(), c.bytes.size());
    ADD_FAILURE() << "converted";
  } catch (const tyk::core::Exception& e) {
    EXPECT_NE(e.getMessage().find(c.reason), std::string::npos) << e.getMessage();
  }
}

// Each case breaks one rule and keeps the others, so the reason shows which check fired.
// ShortBuffer lacks a single byte of 640 * 480 * 2 = 614400. TooWide uses the even width 8194 with
// a full buffer, so neither the odd-width nor the length check can explain the refusal. ShortRows
// gives 15 bytes to 8 pixels, which need 16. The names become part of the test names and may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Frames, BadFrameTest,
    ::testing::Values(
        BadFrame{"ShortBuffer", layout(V4L2_PIX_FMT_YUYV, 640, 480),
                 std::vector<unsigned char>(640 * 480 * 2 - 1), "614399 bytes, 614400 are needed"},
        BadFrame{"EmptyBuffer", layout(V4L2_PIX_FMT_YUYV, 2, 1), {}, "0 bytes, 4 are needed"},
        BadFrame{"ZeroWidth", layout(V4L2_PIX_FMT_YUYV, 0, 480), std::vector<unsigned char>(16), "0x480"},
        BadFrame{"ZeroHeight", layout(V4L2_PIX_FMT_YUYV, 640, 0), std::vector<unsigned char>(16), "640x0"},
        BadFrame{"TooWide", layout(V4L2_PIX_FMT_YUYV, 8194, 1), std::vector<unsigned char>(8194 * 2),
                 "8194x1"},
        BadFrame{"TooHigh", layout(V4L2_PIX_FMT_YUYV, 2, 8193), std::vector<unsigned char>(4 * 8193),
                 "2x8193"},
        BadFrame{"OddWidth", layout(V4L2_PIX_FMT_YUYV, 3, 2), std::vector<unsigned char>(64), "odd width 3"},
        BadFrame{"ShortRows", layout(V4L2_PIX_FMT_YUYV, 8, 2, 15), std::vector<unsigned char>(64),
                 "row of 15 bytes"},
        BadFrame{"OtherPixelFormat", layout(V4L2_PIX_FMT_NV12, 8, 8), std::vector<unsigned char>(96), "NV12"},
        BadFrame{"NotAJpeg", layout(V4L2_PIX_FMT_MJPEG, 8, 8), std::vector<unsigned char>(64, 0x55),
                 "corrupt"},
        BadFrame{"EmptyJpeg", layout(V4L2_PIX_FMT_MJPEG, 8, 8), {}, "corrupt"},
        BadFrame{"TruncatedJpeg", layout(V4L2_PIX_FMT_MJPEG, 64, 64), truncatedJpeg(), "corrupt"},
        BadFrame{"HugeJpegHeader", layout(V4L2_PIX_FMT_MJPEG, 16, 16), withHugeJpegHeader(),
                 "is not supported"}),
    [](const ::testing::TestParamInfo<BadFrame>& info) { return info.param.name; });

TEST(FrameConverterTest, FourccTexts) {
  // The lowest byte of the code is the first character. The bytes of 0x01020304 are control
  // characters, and each becomes a question mark.
  EXPECT_EQ(fourcc(V4L2_PIX_FMT_YUYV), "YUYV");
  EXPECT_EQ(fourcc(V4L2_PIX_FMT_MJPEG), "MJPG");
  EXPECT_EQ(fourcc(0x01020304u), "????");
}

} // namespace
} // namespace camera
} // namespace tyk
