/*
 * Exercises images together with everything attached to them: format metadata, pixel ownership,
 * overlays, the region of interest, painting and the OpenCV header view. One table of formats
 * feeds the metadata tests, while the other tests build tiny images whose row padding and byte
 * offsets can be worked out by hand. The rule that runs through them is that copies of an image
 * share one pixel buffer, whereas custom data, overlays and the region belong to the copy that
 * writes them. Painted pixels are checked as raw bytes, through pixel(), or both.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/core/core_c.h>

#include "tyk/core/Exception.h"
#include "tyk/core/image/Format.h"
#include "tyk/core/image/Image.h"
#include "tyk/core/image/ImageInfo.h"
#include "tyk/core/image/OpenCV.h"
#include "tyk/core/image/Painter.h"
#include "tyk/core/image/Segment.h"
#include "tyk/core/image/SegmentList.h"

using namespace tyk::core;
using namespace tyk::core::image;

namespace {

// channelNames needs at least as many entries as channels says, because the name test indexes it
// once per channel without a bounds check.
struct FormatCase {
  Format format;
  int channels;
  const char* name;
  std::vector<const char*> channelNames;
};

const FormatCase formatCases[] = {
    {None, 0, "None", {}},
    {RGB, 3, "RGB", {"Red", "Green", "Blue"}},
    {BGR, 3, "BGR", {"Blue", "Green", "Red"}},
    {BGRA, 4, "BGRA", {"Blue", "Green", "Red", "Alpha"}},
    {Gray, 1, "Gray", {"Gray"}},
    {ThreeChannel, 3, "ThreeChannel", {"Channel 1", "Channel 2", "Channel 3"}},
    {HSV, 3, "HSV", {"Hue", "Saturation", "Value"}},
    {YCbCr, 3, "YCbCr", {"Y", "Cb", "Cr"}},
    {HLS, 3, "HLS", {"Hue", "Lightness", "Saturation"}},
};

} // namespace

TEST(ImageInfoTest, ChannelsFollowTheFormat) {
  for (const FormatCase& c : formatCases) {
    const ImageInfo info(640, 480, c.format);
    EXPECT_EQ(640u, info.width);
    EXPECT_EQ(480u, info.height);
    EXPECT_EQ(c.channels, info.channels) << c.name;
    // A format with channels stores one byte for each; None has no channels and so reports zero
    // bytes as well.
    EXPECT_EQ(c.channels > 0 ? 1 : 0, info.bytesPerChannel) << c.name;
    EXPECT_EQ(c.channels, numChannels(c.format)) << c.name;
  }
  // Format values that are not in the table give zero counts instead of failing, both through
  // ImageInfo and through numChannels().
  const ImageInfo outside(4, 4, static_cast<Format>(42));
  EXPECT_EQ(0, outside.channels);
  EXPECT_EQ(0, outside.bytesPerChannel);
  EXPECT_EQ(0, numChannels(static_cast<Format>(-1)));
}

TEST(ImageInfoTest, Inequality) {
  EXPECT_FALSE(ImageInfo(640, 480, RGB) != ImageInfo(640, 480, RGB));
  EXPECT_TRUE(ImageInfo(640, 480, RGB) != ImageInfo(640, 480, BGR));
  EXPECT_TRUE(ImageInfo(640, 480, RGB) != ImageInfo(640, 481, RGB));
  EXPECT_TRUE(ImageInfo(640, 480, RGB) != ImageInfo(641, 480, RGB));
}

TEST(ImageInfoTest, FriendlyNames) {
  for (const FormatCase& c : formatCases) {
    // Index -1 asks for the name of the format itself, and leaving the index out gives the same
    // answer.
    EXPECT_EQ(c.name, friendlyName(c.format, -1));
    EXPECT_EQ(c.name, friendlyName(c.format));
    for (int i = 0; i < c.channels; ++i) {
      EXPECT_EQ(c.channelNames[i], friendlyName(c.format, i)) << c.name << " " << i;
    }
    // The first index past the channels gives an empty name. For None that is index 0, as it has
    // no channels at all.
    EXPECT_EQ("", friendlyName(c.format, c.channels)) << c.name;
    EXPECT_EQ("", friendlyName(c.format, -2)) << c.name;
  }
  EXPECT_EQ("", friendlyName(static_cast<Format>(9), -1));
}

TEST(SegmentTest, DefaultsAndCopies) {
  Segment segment;
  EXPECT_EQ(0, segment.size);
  EXPECT_EQ(Color(), segment.color);
  EXPECT_EQ(Point(0, 0), segment.center);
  // Point equality ignores colour, so the comparison with Point(0, 0) above would pass for any
  // colour and red has to be checked separately.
  EXPECT_EQ(Color::red, segment.center.color());
  EXPECT_TRUE(segment.lines.isEmpty());
  EXPECT_EQ(0, segment.classIndex);
  EXPECT_EQ("", segment.name);

  segment.name = "ball";
  segment.lines.append(Line(0, 1, 5, 1));
  Segment copy(segment);
  // The copied segment appends to its own list: the source keeps one line while the copy has two.
  copy.lines.append(Line(0, 2, 5, 2));
  EXPECT_EQ("ball", copy.name);
  EXPECT_EQ(1, segment.lines.size());
  EXPECT_EQ(2, copy.lines.size());

  SegmentList list;
  EXPECT_TRUE(list.isEmpty());
  list.append(segment);
  SegmentList listCopy(list);
  EXPECT_EQ("ball", listCopy.at(0).name);
}

TEST(ImageTest, NullByDefault) {
  const Image image;
  EXPECT_TRUE(image.isNull());
  EXPECT_EQ(None, image.info().format);
  EXPECT_EQ(nullptr, image.constData());
  EXPECT_EQ(0, image.step());
  EXPECT_TRUE(image::getRoi(image).isEmpty());
  // A zero dimension, or a format without channels, produces a null image and does not throw.
  EXPECT_TRUE(Image(ImageInfo(0, 5, Gray)).isNull());
  EXPECT_TRUE(Image(ImageInfo(5, 5, None)).isNull());
}

// Rows are padded to a multiple of four bytes. Ten Gray pixels take 10 bytes and step 12, three
// BGR pixels take 9 and also step 12, while 640 RGB pixels take 1920, which needs no padding.
TEST(ImageTest, OwnsZeroedPixelsWithAlignedRows) {
  struct Case {
    ImageInfo info;
    int step;
  };
  const Case cases[] = {
      {ImageInfo(640, 480, RGB), 1920}, {ImageInfo(10, 5, Gray), 12}, {ImageInfo(3, 2, BGR), 12},
      {ImageInfo(3, 2, BGRA), 12},      {ImageInfo(1, 1, HLS), 4},
  };
  for (const Case& c : cases) {
    const Image image(c.info);
    EXPECT_FALSE(image.isNull());
    EXPECT_FALSE(image.info() != c.info);
    EXPECT_EQ(c.step, image.step());
    const unsigned char* p = image.constData();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(static_cast<const void*>(p), static_cast<const void*>(image.constData_s()));
    // The count covers the padding too, so every byte of the buffer must be zero. For the 10x5
    // Gray image that is 12 * 5 = 60 bytes.
    const std::size_t bytes = static_cast<std::size_t>(c.step) * c.info.height;
    EXPECT_EQ(bytes, static_cast<std::size_t>(std::count(p, p + bytes, 0)));
  }
}

TEST(ImageTest, RefusesImagesBeyondTwoGigabytes) {
  EXPECT_THROW(Image(ImageInfo(0x7FFFFFFFu, 1, RGB)), Exception);
  // This size is 65536 * 65536 * 4 = 2^34 bytes, which wraps to 0 in 32-bit arithmetic. The limit
  // therefore has to be checked on a wider product, or the image would look empty instead of too
  // large.
  EXPECT_THROW(Image(ImageInfo(65536, 65536, BGRA)), Exception);
}

// Pixel writes do not detach: a change made through one image is visible in each copy and
// assignment of it. Code that needs independent pixels cannot get them by copying an Image.
TEST(ImageTest, CopiesSharePixels) {
  Image image(ImageInfo(4, 4, Gray));
  const Image copy(image);
  Image assigned;
  assigned = image;
  EXPECT_EQ(image.constData(), copy.constData());
  EXPECT_EQ(image.constData(), assigned.constData());
  image.data()[5] = 77;
  EXPECT_EQ(77, copy.constData()[5]);
  image.data_s()[6] = 9;
  EXPECT_EQ(9, assigned.constData_s()[6]);
}

TEST(ImageTest, CustomDataIsTheWritersOwn) {
  Image image(ImageInfo(2, 2, Gray));
  const Image before(image);
  // Writing custom data separates it from earlier copies. The copy taken before this line does not
  // see the key, the one taken after it does, and the pixels stay shared throughout.
  image.customData()["calib_camera_matrix"] = variant::Variant(std::string("1 0 0 1"));
  const Image after(image);

  EXPECT_TRUE(image.customDataConst().contains("calib_camera_matrix"));
  EXPECT_EQ("1 0 0 1", after.customDataConst().value("calib_camera_matrix").get<std::string>());
  EXPECT_FALSE(before.customDataConst().contains("calib_camera_matrix"));
  EXPECT_EQ(image.constData(), before.constData());
}

TEST(ImageTest, RegionOfInterestIsClippedToTheImage) {
  Image image(ImageInfo(10, 8, RGB));
  // With no region set, getRoi() reports the whole image and hands out the address of its first
  // pixel.
  const unsigned char* first = nullptr;
  Roi roi = image::getRoi(image, &first);
  EXPECT_EQ(Point(0, 0), roi.offset());
  EXPECT_EQ(Size(10, 8), roi.size());
  EXPECT_EQ(image.constData(), first);

  // Here set is the region requested, while offset and size are what getRoi() must report after
  // clipping.
  struct Case {
    Roi set;
    Point offset;
    Size size;
  };
  // Both corners are clamped to the 10x8 image and the size is what remains between them. Offset
  // (-2, -1) with size 4x3 ends at (2, 2), which leaves 2x2 at the origin. Offset (20, 1) clamps
  // to x = 10 with width 0 but keeps its height of 3.
  const Case cases[] = {
      {Roi(Point(2, 3), Size(4, 2)), Point(2, 3), Size(4, 2)},
      {Roi(Point(8, 6), Size(5, 5)), Point(8, 6), Size(2, 2)},
      {Roi(Point(-2, -1), Size(4, 3)), Point(0, 0), Size(2, 2)},
      {Roi(Point(20, 1), Size(4, 3)), Point(10, 1), Size(0, 3)},
      {Roi(Point(-9, -9), Size(2, 2)), Point(0, 0), Size(0, 0)},
  };
  for (const Case& c : cases) {
    image::setRoi(image, c.set);
    unsigned char* writable = nullptr;
    roi = image::getRoi(image, &writable);
    EXPECT_EQ(c.offset, roi.offset()) << c.set.offset().x() << "," << c.set.offset().y();
    EXPECT_EQ(c.size, roi.size()) << c.set.offset().x() << "," << c.set.offset().y();
    // An empty region has no first pixel, so the pointer comes back null and callers must check
    // for that before writing.
    if (roi.isEmpty()) {
      EXPECT_EQ(nullptr, writable);
    } else {
      // Ten RGB pixels take 30 bytes, so the step is 32. For offset (2, 3) the address is 3 * 32 +
      // 2 * 3 = 102 bytes into the buffer.
      EXPECT_EQ(image.data() + c.offset.y() * image.step() + c.offset.x() * 3, writable);
    }
  }

  // The colour carried by the offset point must survive being stored and clipped.
  Point green(1, 1);
  green.setColor(Color::green);
  image::setRoi(image, Roi(green, Size(1, 1)));
  EXPECT_EQ(Color::green, image::getRoi(image).offset().color());
}

TEST(ImageTest, OverlaysBelongToTheWriter) {
  Image image(ImageInfo(8, 8, BGR));
  image::addLine(image, Line(0, 0, 7, 7));
  image::addCircle(image, Circle(Point(4, 4), 2.0f));
  image::getPoints(image).append(Point(1, 2));
  SegmentList segments;
  Segment ball;
  ball.name = "ball";
  segments.append(ball);
  image::setSegmentList(image, segments);
  image::setRoi(image, Roi(Point(1, 1), Size(2, 2)));
  // The copy is taken once all overlays are in place, so each change below has to leave the copy's
  // state as it is here.
  const Image copy(image);

  image::clearLines(image);
  image::clearCircles(image);
  // On a writable image getPoints() gives access to the stored list, so this append changes the
  // image itself: it then has two points and the copy still one.
  image::getPoints(image).append(Point(3, 4));
  image::setSegmentList(image, SegmentList());
  image::setRoi(image, Roi(Point(0, 0), Size(8, 8)));

  EXPECT_TRUE(image::getLines(image).isEmpty());
  EXPECT_TRUE(image::getCircles(image).isEmpty());
  EXPECT_EQ(2, image::getPoints(image).size());
  EXPECT_TRUE(image::getSegmentList(image).isEmpty());

  ASSERT_EQ(1, image::getLines(copy).size());
  EXPECT_EQ(7, image::getLines(copy).at(0).x1());
  ASSERT_EQ(1, image::getCircles(copy).size());
  EXPECT_EQ(2.0f, image::getCircles(copy).at(0).radius());
  ASSERT_EQ(1, image::getPoints(copy).size());
  EXPECT_EQ(Point(1, 2), image::getPoints(copy).at(0));
  ASSERT_EQ(1, image::getSegmentList(copy).size());
  EXPECT_EQ("ball", image::getSegmentList(copy).at(0).name);
  EXPECT_EQ(Size(2, 2), image::getRoi(copy).size());
  // The overlays have parted, but the pixel buffer is still the shared one.
  EXPECT_EQ(image.constData(), copy.constData());
}

TEST(PainterTest, PixelsReadBackPerFormat) {
  struct Case {
    Format format;
    std::vector<unsigned char> bytes;
    std::uint32_t read;
  };
  // The four bytes differ from one another apart from alpha and green, so a swapped red and blue
  // shows up in the stored bytes.
  const Color color(0x80C08040u);
  // Formats without alpha read back as opaque. Gray stores the weighted brightness: 0.299 * 192 +
  // 0.587 * 128 + 0.114 * 64 = 139.84, rounded to 140 or 0x8C. HSV gets the red, green and blue
  // bytes in that order, with no colour conversion.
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
        // Rows are found by step, not by width times channels: three RGB pixels take 9 bytes but
        // the next row starts at 12.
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
  // White differs from the default colour, so a read that wrongly landed on a real pixel would be
  // noticed.
  Painter(image).fill(Color::white);
  // The first four pairs lie just past each edge. The huge ones would overflow an int offset
  // calculation, so the range check has to come before any multiplication. The smallest int is
  // written as a subtraction because 2147483648 does not fit an int literal.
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
    // The channel count is set below what the format needs. With BGRA and 3 channels a row is 4 *
    // 3 = 12 bytes, so writing four bytes at the last pixel would run one byte past the buffer.
    info.channels = c.channels;
    Image image(info);
    ASSERT_FALSE(image.isNull()) << friendlyName(c.format);
    Painter painter(image);
    painter.fill(Color::white);
    painter.setPen(Color::green, 3);
    painter.drawPoint(3, 1);
    const std::size_t bytes = static_cast<std::size_t>(image.step()) * 2;
    // Painting on such an image must change nothing, so all bytes keep their initial zero, and
    // reading a pixel gives the default colour.
    EXPECT_EQ(bytes, static_cast<std::size_t>(std::count(image.constData(), image.constData() + bytes, 0)))
        << friendlyName(c.format);
    EXPECT_EQ(Color(), image.pixel(3, 1)) << friendlyName(c.format);
  }
}

TEST(PainterTest, DrawPointTakesThePenUnlessGivenAColour) {
  Image image(ImageInfo(5, 5, RGB));
  Painter painter(image);
  // For fill() the null colour is painted like any other: it stores zero bytes, which an RGB image
  // reads back as opaque black.
  painter.fill(Color::null);
  painter.setPen(Color::green, 1);
  painter.drawPoint(1, 1);
  // For drawPoint() the null colour means that none was given, so the pen's green is used.
  painter.drawPoint(3, 1, Color::null);
  painter.drawPoint(1, 3, Color::blue);
  const Color black(0xFF000000u);
  EXPECT_EQ(Color::green, image.pixel(1, 1));
  EXPECT_EQ(Color::green, image.pixel(3, 1));
  EXPECT_EQ(Color::blue, image.pixel(1, 3));
  EXPECT_EQ(black, image.pixel(2, 2));

  painter.setPen(Color::red, 3);
  // A pen of width 3 covers 3 to 5 on both axes. Clipped to the 5x5 image, that leaves columns and
  // rows 3 and 4, hence the four red pixels counted below.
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

  // Painting on a null image does nothing, and the image stays null.
  Image null;
  Painter nullPainter(null);
  nullPainter.fill(Color::red);
  nullPainter.drawPoint(0, 0);
  EXPECT_TRUE(null.isNull());
}

TEST(OpenCVViewTest, LendsThePixelsWithoutCopying) {
  const Image image(ImageInfo(10, 5, Gray));
  const image::OpenCV view(image);
  const IplImage* header = view;
  ASSERT_NE(nullptr, header);
  EXPECT_EQ(10, header->width);
  EXPECT_EQ(5, header->height);
  EXPECT_EQ(1, header->nChannels);
  EXPECT_EQ(IPL_DEPTH_8U, header->depth);
  // The header must carry the padded step, 12 for ten Gray pixels, or OpenCV would read each later
  // row from the wrong place. The image size follows as 12 * 5 = 60.
  EXPECT_EQ(12, header->widthStep);
  EXPECT_EQ(60, header->imageSize);
  // Both header pointers are the image's own buffer, so the view makes no copy of the pixels.
  EXPECT_EQ(image.constData_s(), header->imageData);
  EXPECT_EQ(image.constData_s(), header->imageDataOrigin);

  const Image color(ImageInfo(7, 3, BGRA));
  const image::OpenCV colorView(color);
  EXPECT_EQ(4, static_cast<IplImage*>(colorView)->nChannels);
  EXPECT_EQ(28, static_cast<IplImage*>(colorView)->widthStep);

  // A null image has no pixels to lend, so building a view of it throws.
  EXPECT_THROW(image::OpenCV{Image()}, Exception);
}
