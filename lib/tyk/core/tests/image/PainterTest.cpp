/*
 * Checks the bytes that painting leaves in each format and what reading a pixel makes of them.
 * Coordinates outside the image, null images and descriptions with too few channels must neither
 * write nor read pixels. The pen's colour and width are checked through single points.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/core/core_c.h>

#include "tyk/core/image/Format.h"
#include "tyk/core/image/Image.h"
#include "tyk/core/image/ImageInfo.h"
#include "tyk/core/image/Painter.h"

using namespace tyk::core;
using namespace tyk::core::image;

TEST(PainterTest, PixelsReadBackPerFormat) {
  struct Case {
    Format format;
    std::vector<unsigned char> bytes;
    std::uint32_t read;
  };
  // As ARGB this is alpha 0x80, red 0xC0, green 0x80 and blue 0x40. Only BGRA can store the alpha;
  // the other formats read back as opaque. Gray stores 0x8C, or 140, which agrees with the usual
  // luma weights: 0.299 * 192 + 0.587 * 128 + 0.114 * 64 = 139.84. HSV gets the same bytes as RGB,
  // with no conversion.
  const Color color(0x80C08040u);
  const Case cases[] = {
      {RGB, {0xC0, 0x80, 0x40}, 0xFFC08040u},        {BGR, {0x40, 0x80, 0xC0}, 0xFFC08040u},
      {BGRA, {0x40, 0x80, 0xC0, 0x80}, 0x80C08040u}, {Gray, {0x8C}, 0xFF8C8C8Cu},
      {HSV, {0xC0, 0x80, 0x40}, 0xFFC08040u},
  };
  for (const Case& c : cases) {
    Image image(ImageInfo(3, 2, c.format));
    Painter painter(image);
    painter.fill(color);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        // Rows are found by step, since 3 RGB pixels take 9 bytes in a row of 12.
        const unsigned char* p = image.constData() + y * image.step() + x * image.info().channels;
        EXPECT_EQ(c.bytes, std::vector<unsigned char>(p, p + image.info().channels))
            << friendlyName(c.format);
        EXPECT_EQ(c.read, image.pixel(x, y).argb()) << friendlyName(c.format);
      }
    }
  }
}

TEST(PainterTest, PixelOutsideTheImageIsTheDefaultColour) {
  Image image(ImageInfo(3, 2, RGB));
  Painter(image).fill(Color::white);
  // The coordinates must be checked before any offset is computed: 1 << 30 times a row length
  // would overflow an int. {3, 0} and {0, 2} are the first positions past each edge.
  const int outside[][2] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {1 << 30, 1 << 30}, {-2147483647 - 1, 0}};
  for (const auto& xy : outside) {
    EXPECT_EQ(Color(), image.pixel(xy[0], xy[1])) << xy[0] << "," << xy[1];
  }
  EXPECT_EQ(Color(), Image().pixel(0, 0));
}

TEST(PainterTest, FieldsSetByHandNeverReachBeyondTheRow) {
  struct Case {
    Format format;
    int channels;
  };
  // Each row is exactly width * channels bytes, so the last pixel ends the buffer.
  const Case cases[] = {{RGB, 1}, {BGR, 2}, {BGRA, 3}, {HSV, 2}};
  for (const Case& c : cases) {
    ImageInfo info(4, 2, c.format);
    // The format now needs more bytes than a pixel has. With BGRA on 3 channels a row is 12 bytes;
    // four bytes written at x = 3 would start at 9 and end at 13, past the buffer in the last row.
    info.channels = c.channels;
    Image image(info);
    ASSERT_FALSE(image.isNull()) << friendlyName(c.format);
    Painter painter(image);
    painter.fill(Color::white);
    painter.setPen(Color::green, 3);
    painter.drawPoint(3, 1);
    const std::size_t bytes = static_cast<std::size_t>(image.step()) * 2;
    // Painting must leave such an image wholly untouched, and reading it gives the default colour.
    EXPECT_EQ(bytes, static_cast<std::size_t>(std::count(image.constData(), image.constData() + bytes, 0)))
        << friendlyName(c.format);
    EXPECT_EQ(Color(), image.pixel(3, 1)) << friendlyName(c.format);
  }
}

TEST(PainterTest, DrawPointTakesThePenUnlessGivenAColour) {
  Image image(ImageInfo(5, 5, RGB));
  Painter painter(image);
  painter.fill(Color::null);
  painter.setPen(Color::green, 1);
  painter.drawPoint(1, 1);
  // The null colour means that none was given, so the green pen is used here as well.
  painter.drawPoint(3, 1, Color::null);
  painter.drawPoint(1, 3, Color::blue);
  const Color black(0xFF000000u);
  EXPECT_EQ(Color::green, image.pixel(1, 1));
  EXPECT_EQ(Color::green, image.pixel(3, 1));
  EXPECT_EQ(Color::blue, image.pixel(1, 3));
  // Filling with the null colour leaves zero bytes, which RGB reads back as opaque black.
  EXPECT_EQ(black, image.pixel(2, 2));

  painter.setPen(Color::red, 3);
  // A pen 3 wide around (4, 4) covers 3 to 5 in both directions; clipped to the image that leaves
  // 2 x 2 pixels, the four counted below.
  painter.drawPoint(4, 4);
  painter.drawPoint(-100, 100);
  int red = 0;
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      red += image.pixel(x, y) == Color::red;
    }
  }
  EXPECT_EQ(4, red);
  EXPECT_EQ(Color::red, image.pixel(3, 3));
  EXPECT_EQ(Color::red, image.pixel(4, 4));

  // Painting on a null image does nothing and does not give it pixels.
  Image null;
  Painter nullPainter(null);
  nullPainter.fill(Color::red);
  nullPainter.drawPoint(0, 0);
  EXPECT_TRUE(null.isNull());
}
