/*
 * Checks that an image behaves as a value although copies share their pixels: a write through any
 * of the tested routes gives the writer its own pixels and leaves the other holders alone. Pixels,
 * custom data and overlays are checked separately, since changing the latter two must not copy the
 * pixels. Shared storage is recognised by equal constData addresses. Further tests cover row
 * alignment, the size limit and the clipping of the region of interest.
 */
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>
#include <opencv2/core/core_c.h>

#include "tyk/core/Exception.h"
#include "tyk/core/image/Image.h"
#include "tyk/core/image/ImageInfo.h"
#include "tyk/core/image/Painter.h"
#include "tyk/core/image/Segment.h"
#include "tyk/core/image/SegmentList.h"
#include "tyk/core/variant/Variant.h"

using namespace tyk::core;
using namespace tyk::core::image;

TEST(ImageTest, NullByDefault) {
  const Image image;
  EXPECT_TRUE(image.isNull());
  EXPECT_EQ(None, image.info().format);
  EXPECT_EQ(nullptr, image.constData());
  EXPECT_EQ(0, image.step());
  EXPECT_TRUE(image::getRoi(image).isEmpty());
  // A zero width or a format without channels yields a null image, not an exception.
  EXPECT_TRUE(Image(ImageInfo(0, 5, Gray)).isNull());
  EXPECT_TRUE(Image(ImageInfo(5, 5, None)).isNull());
}

TEST(ImageTest, OwnsZeroedPixelsWithAlignedRows) {
  struct Case {
    ImageInfo info;
    int step;
  };
  // Rows are padded to a multiple of four bytes: 10 gray pixels take 12, 3 BGR pixels take 9 and
  // are padded to 12, and one HLS pixel takes 3 and is padded to 4. 640 * 3 = 1920 needs no
  // padding.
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
    // The count runs over step * height bytes, so the padding has to be zero as well as the
    // pixels.
    const std::size_t bytes = static_cast<std::size_t>(c.step) * c.info.height;
    EXPECT_EQ(bytes, static_cast<std::size_t>(std::count(p, p + bytes, 0)));
  }
}

TEST(ImageTest, RefusesImagesBeyondTwoGigabytes) {
  // 2147483647 pixels of 3 bytes exceed the limit in a single row.
  EXPECT_THROW(Image(ImageInfo(0x7FFFFFFFu, 1, RGB)), Exception);
  // 65536 * 65536 * 4 is 2 to the power of 34, which would wrap to 0 in 32 bits and look like an
  // empty image, so the size has to be computed in a wider type.
  EXPECT_THROW(Image(ImageInfo(65536, 65536, BGRA)), Exception);
}

TEST(ImageTest, CopiesShareThePixelsUntilOneWrites) {
  Image image(ImageInfo(4, 4, Gray));
  // With rows of 4 bytes, byte 5 is x = 1, y = 1, the pixel read back below.
  image.data()[5] = 3;
  const Image copy(image);
  Image assigned;
  assigned = image;
  EXPECT_EQ(image.constData(), copy.constData()) << "reading copies no pixel";
  EXPECT_EQ(image.constData(), assigned.constData());
  EXPECT_EQ(3, copy.pixel(1, 1).g());
  EXPECT_EQ(image.constData(), copy.constData());

  // Three handles share this storage; the write must move only the writing one away from it.
  const unsigned char* shared = image.constData();
  image.data()[5] = 77;
  EXPECT_NE(shared, image.constData()) << "the writer got its own pixels";
  EXPECT_EQ(shared, copy.constData());
  EXPECT_EQ(shared, assigned.constData()) << "the other copies still share theirs";
  EXPECT_EQ(3, copy.constData()[5]);
  EXPECT_EQ(3, assigned.constData()[5]);
  EXPECT_EQ(77, image.constData()[5]);

  // Pixels that are the image's own are written in place.
  const unsigned char* own = image.constData();
  // data_s is a write access too: it stays in place here because nobody shares these pixels any
  // more, and the older copy still reads 0 at byte 6.
  image.data_s()[6] = 9;
  EXPECT_EQ(own, image.constData());
  EXPECT_EQ(0, copy.constData_s()[6]);
}

TEST(ImageTest, EveryWriteAccessLeavesTheHoldersOfACopyUnchanged) {
  struct Case {
    const char* name;
    std::function<void(Image&)> write;
  };
  // Each route writes a non-zero first byte, so the loop can tell a write that took place from one
  // that was lost.
  const Case cases[] = {
      {"data", [](Image& i) { i.data()[0] = 200; }},
      {"data_s", [](Image& i) { i.data_s()[0] = 100; }},
      {"getRoi",
       [](Image& i) {
         unsigned char* first = nullptr;
         // Asking for a writable pointer must already separate the image, because the write
         // through it happens later, out of the image's sight.
         image::getRoi(i, &first);
         first[0] = 50;
       }},
      {"Painter::fill", [](Image& i) { Painter(i).fill(Color::white); }},
      {"Painter::drawPoint", [](Image& i) { Painter(i).drawPoint(0, 0, Color::white); }},
  };
  for (const Case& c : cases) {
    const Image original(ImageInfo(3, 2, RGB));
    const variant::Variant held(original);
    Vector<variant::Variant> history;
    history.append(held);
    // The copy comes out of the variant and shares pixels with the original, the variant and the
    // entry in the history.
    Image copy = held.toImage();
    c.write(copy);
    EXPECT_NE(0, copy.constData()[0]) << c.name;
    // All three holders must still show the original address, not merely equal pixels, so none of
    // them was made to move either.
    for (const Image& untouched : {original, held.toImage(), history.at(0).get<Image>()}) {
      EXPECT_EQ(original.constData(), untouched.constData()) << c.name;
      EXPECT_EQ(0, untouched.constData()[0]) << c.name;
    }
  }
}

TEST(ImageTest, APainterPaintsOnlyItsImageAlsoAfterACopy) {
  Image image(ImageInfo(2, 2, Gray));
  Painter painter(image);
  painter.fill(Color::white);
  // The snapshot now shares the pixels the painter has been working on. The next stroke has to
  // fetch writable pixels anew; a pointer kept from the fill would paint into the snapshot as
  // well.
  const Image snapshot(image);
  painter.drawPoint(0, 0, Color(0xFF000000u));
  EXPECT_EQ(Color::white, snapshot.pixel(0, 0)) << "the copy taken between two strokes keeps its pixels";
  EXPECT_EQ(Color(0xFF000000u), image.pixel(0, 0));
  EXPECT_EQ(Color::white, image.pixel(1, 1));
}

TEST(ImageTest, CustomDataIsTheWritersOwn) {
  Image image(ImageInfo(2, 2, Gray));
  const Image before(image);
  // The writer and copies taken later see the new entry, while the copy taken before does not.
  image.customData()["calib_camera_matrix"] = variant::Variant(std::string("1 0 0 1"));
  const Image after(image);

  EXPECT_TRUE(image.customDataConst().contains("calib_camera_matrix"));
  EXPECT_EQ("1 0 0 1", after.customDataConst().value("calib_camera_matrix").get<std::string>());
  EXPECT_FALSE(before.customDataConst().contains("calib_camera_matrix"));
  // Changing custom data separates only that data; the pixels stay shared.
  EXPECT_EQ(image.constData(), before.constData());
}

TEST(ImageTest, RegionOfInterestIsClippedToTheImage) {
  Image image(ImageInfo(10, 8, RGB));
  const unsigned char* first = nullptr;
  // No region has been set yet, so the whole image is reported and the pointer is its first pixel.
  Roi roi = image::getRoi(image, &first);
  EXPECT_EQ(Point(0, 0), roi.offset());
  EXPECT_EQ(Size(10, 8), roi.size());
  EXPECT_EQ(image.constData(), first);

  struct Case {
    Roi set;
    Point offset;
    Size size;
  };
  // A region from (8, 6) of size 5 x 5 would end at (13, 11); cut to 10 x 8 it keeps 2 x 2. One
  // starting at (-2, -1) loses the part before the origin. For a region wholly to the right the
  // offset is clamped to 10 and the width becomes 0, while the height of 3 remains.
  const Case cases[] = {
      {Roi(Point(2, 3), Size(4, 2)), Point(2, 3), Size(4, 2)},
      {Roi(Point(8, 6), Size(5, 5)), Point(8, 6), Size(2, 2)},
      {Roi(Point(-2, -1), Size(4, 3)), Point(0, 0), Size(2, 2)},
      {Roi(Point(20, 1), Size(4, 3)), Point(10, 1), Size(0, 3)},
      {Roi(Point(-9, -9), Size(2, 2)), Point(0, 0), Size(0, 0)},
  };
  for (const Case& c : cases) {
    // The image is reused, so each call also replaces the region of the previous case.
    image::setRoi(image, c.set);
    unsigned char* writable = nullptr;
    roi = image::getRoi(image, &writable);
    EXPECT_EQ(c.offset, roi.offset()) << c.set.offset().x() << "," << c.set.offset().y();
    EXPECT_EQ(c.size, roi.size()) << c.set.offset().x() << "," << c.set.offset().y();
    if (roi.isEmpty()) {
      EXPECT_EQ(nullptr, writable);
    } else {
      // Rows of 10 RGB pixels are padded from 30 to 32 bytes, so offset (2, 3) lies at 3 * 32 + 2
      // * 3 = 102. Using the width in place of the step would miss it.
      EXPECT_EQ(image.data() + c.offset.y() * image.step() + c.offset.x() * 3, writable);
    }
  }

  Point green(1, 1);
  // The colour belongs to the corner point and has to survive being stored and clipped.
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
  // From here on the copy must keep every overlay as it is now, whatever is changed on the image.
  const Image copy(image);

  image::clearLines(image);
  image::clearCircles(image);
  // On a writable image getPoints hands out the list itself, so appending changes the image: it
  // has two points afterwards and the copy still one.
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
  // The flag starts as true so that the false below must have been written by the call.
  bool carries = true;
  EXPECT_TRUE(image::getCircles(image, &carries).isEmpty());
  EXPECT_FALSE(carries) << "an emptied overlay is no overlay";
  EXPECT_EQ(1, image::getCircles(copy, &carries).size());
  EXPECT_TRUE(carries);
  // The flag is optional; a null pointer is accepted.
  EXPECT_EQ(1, image::getCircles(copy, nullptr).size());
  // Set back to true, again to show that a null image actively reports false.
  carries = true;
  image::getCircles(Image(), &carries);
  EXPECT_FALSE(carries);
  ASSERT_EQ(1, image::getPoints(copy).size());
  EXPECT_EQ(Point(1, 2), image::getPoints(copy).at(0));
  ASSERT_EQ(1, image::getSegmentList(copy).size());
  EXPECT_EQ("ball", image::getSegmentList(copy).at(0).name);
  EXPECT_EQ(Size(2, 2), image::getRoi(copy).size());
  // After all these overlay changes the pixels are still shared.
  EXPECT_EQ(image.constData(), copy.constData());
}
