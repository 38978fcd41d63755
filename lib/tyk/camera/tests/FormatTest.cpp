// Format texts tell formats apart and ignore the identifier.
#include <gtest/gtest.h>

#include "tyk/camera/Format.h"

namespace tyk {
namespace camera {
namespace {

Format format(int id, unsigned int w, unsigned int h, const char* pixels, double fps) {
  Format f;
  f.id = id;
  f.width = w;
  f.height = h;
  f.pixelFormat = pixels;
  f.fps = fps;
  return f;
}

TEST(FormatTest, TextsNameSizePixelsAndRate) {
  // A whole rate prints without decimals, a fractional one with two (7.5 becomes 7.50), and a rate
  // of 0 is left out of the text.
  EXPECT_EQ(format(0, 640, 480, "YUYV", 30).toString(), "640x480 YUYV 30 fps");
  EXPECT_EQ(format(3, 1280, 720, "MJPG", 7.5).toString(), "1280x720 MJPG 7.50 fps");
  EXPECT_EQ(format(1, 320, 240, "YUYV", 0).toString(), "320x240 YUYV");
  EXPECT_EQ(Format().id, -1);
}

TEST(FormatTest, EqualityIgnoresTheIdentifierOnly) {
  const Format a = format(0, 640, 480, "YUYV", 30);
  // The identifiers 0 and 5 differ, yet the formats are equal.
  EXPECT_EQ(a, format(5, 640, 480, "YUYV", 30));
  // Each of these differs from the first format in exactly one field, so a field forgotten in the
  // comparison or the text fails here.
  for (const Format& other : {format(0, 640, 481, "YUYV", 30), format(0, 641, 480, "YUYV", 30),
                              format(0, 640, 480, "MJPG", 30), format(0, 640, 480, "YUYV", 15)}) {
    EXPECT_NE(a, other) << other.toString();
    EXPECT_NE(a.toString(), other.toString());
  }
}

} // namespace
} // namespace camera
} // namespace tyk
