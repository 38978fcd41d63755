/*
 * Checks the conversions between the core library's images, colours and string lists and their Qt
 * counterparts. pattern() fills a source image with known bytes and byteAt() recomputes them as
 * expected values, so the two formulas must change together. The flag asks for the image to be
 * read as BGR colour; without it a three-channel source gives its channels to red, green and blue
 * in stored order.
 */
#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "tyk/core/Exception.h"
#include "tyk/cv/Convert.h"
#include "tyk/qt/Convert.h"

namespace ci = tyk::core::image;
using tyk::qt::convert;

namespace {

// An image whose byte at (x, y, channel c) is 10 * (x + 4 y) + c + 1; three
// columns make rows that need padding to the 4-byte row step.
ci::Image pattern(ci::Format format, unsigned int width = 3, unsigned int height = 2) {
  ci::Image image(ci::ImageInfo(width, height, format));
  const int channels = image.info().channels;
  for (unsigned int y = 0; y < height; ++y) {
    // Rows start step() bytes apart, which may exceed width * channels: three BGR pixels fill 9
    // bytes of a 12-byte row.
    unsigned char* row = image.data() + y * image.step();
    for (unsigned int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) {
        // The cast loses nothing at the sizes used here: the largest value, at (6, 4) of the 7 x 5
        // image, is 10 * 22 + 3 = 223. Beyond width 4 values repeat, so (4, 0) and (0, 1) hold the
        // same bytes.
        row[x * channels + c] = static_cast<unsigned char>(10 * (x + 4 * y) + c + 1);
      }
    }
  }
  return image;
}

int byteAt(int x, int y, int c) { return 10 * (x + 4 * y) + c + 1; }

TEST(ConvertTest, CoreImageToQImageByFormat) {
  struct Case {
    ci::Format format;
    bool toBGR;
    int red, green, blue; // source channel read for each, -1 for none
  };
  // BGRA is read by its own layout whatever the flag says, while BGR needs the flag: at (2, 1) its
  // bytes 61, 62, 63 become blue 61 and red 63 with it, red 61 and blue 63 without.
  const Case cases[] = {
      {ci::BGRA, false, 2, 1, 0}, {ci::BGRA, true, 2, 1, 0}, {ci::BGR, true, 2, 1, 0},
      {ci::BGR, false, 0, 1, 2},  {ci::RGB, false, 0, 1, 2}, {ci::RGB, true, 0, 1, 2},
      {ci::Gray, false, 0, 0, 0}, {ci::HSV, false, 0, 1, 2},
  };
  for (const Case& c : cases) {
    const QImage image = convert(pattern(c.format), c.toBGR);
    ASSERT_EQ(image.format(), QImage::Format_RGB32) << c.format;
    ASSERT_EQ(image.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        const QRgb p = image.pixel(x, y);
        EXPECT_EQ(qRed(p), byteAt(x, y, c.red)) << c.format << " " << c.toBGR;
        EXPECT_EQ(qGreen(p), byteAt(x, y, c.green)) << c.format;
        EXPECT_EQ(qBlue(p), byteAt(x, y, c.blue)) << c.format;
        // The fourth byte of a BGRA source, 4 at (0, 0), is not carried over as alpha.
        EXPECT_EQ(qAlpha(p), 255);
      }
    }
  }
}

TEST(ConvertTest, BgrRowsOfEveryWidthKeepEachPixel) {
  // Widths 1 to 6 cover rows with and without padding and the row's last pixel, read on its own.
  for (unsigned int width = 1; width <= 6; ++width) {
    const QImage image = convert(pattern(ci::BGR, width, 3), true);
    ASSERT_EQ(image.size(), QSize(int(width), 3));
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < int(width); ++x) {
        EXPECT_EQ(image.pixel(x, y), qRgb(byteAt(x, y, 2), byteAt(x, y, 1), byteAt(x, y, 0)))
            << "width " << width << " at " << x << "," << y;
      }
    }
  }
}

TEST(ConvertTest, FlagConvertsOtherFormatsOverTheRegionOfInterest) {
  ci::Image hsv = pattern(ci::HSV, 5, 4);
  ci::setRoi(hsv, tyk::core::Roi(tyk::core::Point(1, 1), tyk::core::Size(3, 2)));
  // tyk::cv::convert serves as the reference, so no HSV arithmetic is repeated here. Its result
  // covers just the region and is therefore indexed from its own origin.
  const ci::Image bgr = tyk::cv::convert(hsv, ci::BGR);
  const QImage image = convert(hsv, true);
  ASSERT_EQ(image.size(), QSize(3, 2));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      const unsigned char* p = bgr.constData() + y * bgr.step() + 3 * x;
      EXPECT_EQ(image.pixel(x, y), qRgb(p[2], p[1], p[0]));
    }
  }
  // Without the flag the whole image is taken.
  EXPECT_EQ(convert(hsv, false).size(), QSize(5, 4));
}

TEST(ConvertTest, ImagesWithoutPixelsGiveNullQImages) {
  EXPECT_TRUE(convert(ci::Image(), true).isNull());
  EXPECT_TRUE(convert(ci::Image(ci::ImageInfo(0, 3, ci::BGR)), true).isNull());
  EXPECT_TRUE(convert(ci::Image(ci::ImageInfo(4, 0, ci::Gray)), false).isNull());
  // A format the colour conversion cannot turn into BGR.
  ci::ImageInfo info(2, 2, ci::None);
  // Channel count and byte size are set by hand, so it is the format and not an empty size that
  // makes both conversions fail.
  info.channels = 2;
  info.bytesPerChannel = 1;
  EXPECT_TRUE(convert(ci::Image(info), true).isNull());
  EXPECT_TRUE(convert(ci::Image(info), false).isNull());
  EXPECT_TRUE(convert(QImage()).isNull());
  EXPECT_TRUE(convert(QImage(0, 5, QImage::Format_RGB32)).isNull());
}

TEST(ConvertTest, QImageBecomesBgrAndRoundTrips) {
  const ci::Image source = pattern(ci::BGR, 3, 3);
  const ci::Image back = convert(convert(source, true));
  ASSERT_EQ(back.info().format, ci::BGR);
  ASSERT_EQ(back.info().width, 3u);
  for (int y = 0; y < 3; ++y) {
    // Just the 9 pixel bytes of each row are compared; the padding is left out.
    EXPECT_EQ(0, std::memcmp(back.constData() + y * back.step(), source.constData() + y * source.step(), 9));
  }
  // Without the flag red and blue change places.
  const ci::Image swapped = convert(convert(source, false));
  // The first pixel 1, 2, 3 is taken as red, green, blue and written back in BGR order as 3, 2, 1.
  EXPECT_EQ(swapped.constData()[0], source.constData()[2]);
  EXPECT_EQ(swapped.constData()[2], source.constData()[0]);
}

TEST(ConvertTest, IndexedAndTransparentQImagesLoseTransparency) {
  QImage argb(2, 1, QImage::Format_ARGB32);
  argb.setPixel(0, 0, qRgba(200, 100, 50, 255));
  // Alpha 0 neither blanks nor blends the colour: the pixel still comes out as 30, 20, 10.
  argb.setPixel(1, 0, qRgba(10, 20, 30, 0));
  QImage indexed(1, 1, QImage::Format_Indexed8);
  indexed.setColor(0, qRgb(1, 2, 3));
  indexed.fill(0);

  const ci::Image a = convert(argb);
  const unsigned char expected[] = {50, 100, 200, 30, 20, 10};
  EXPECT_EQ(0, std::memcmp(a.constData(), expected, 6));
  const ci::Image i = convert(indexed);
  EXPECT_EQ(i.constData()[0], 3);
  EXPECT_EQ(i.constData()[2], 1);
}

TEST(ConvertTest, PngWrittenByQtReadsBackThroughOpenCvWithTheSameBytes) {
  const ci::Image source = pattern(ci::BGR, 7, 5);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("converted.png"));
  ASSERT_TRUE(convert(source, true).save(path, "PNG"));
  const cv::Mat read = cv::imread(path.toStdString(), cv::IMREAD_COLOR);
  // A file that cannot be read gives an empty Mat, so these checks must stop the test before
  // read.ptr().
  ASSERT_EQ(read.cols, 7);
  ASSERT_EQ(read.rows, 5);
  for (int y = 0; y < 5; ++y) {
    EXPECT_EQ(0, std::memcmp(read.ptr(y), source.constData() + y * source.step(), 21)) << y;
  }
}

TEST(ConvertTest, ColoursAndStringLists) {
  // Alpha is kept in one direction only: 0x80 is dropped on the way to QColor, but 128 comes back
  // below as the top byte 0x80.
  const QColor opaque = convert(tyk::core::Color(0x80FF0000u));
  EXPECT_EQ(opaque, QColor(255, 0, 0));
  EXPECT_EQ(opaque.alpha(), 255);
  EXPECT_EQ(convert(QColor(10, 20, 30, 128)).argb(), 0x800A141Eu);

  tyk::core::StringList list;
  list.append("a");
  list.append("\xC3\xA4");
  list.append("");
  const QStringList qt = convert(list);
  EXPECT_EQ(qt, QStringList({"a", QString::fromUtf8("ä"), ""}));
  const tyk::core::StringList back = convert(qt);
  EXPECT_TRUE(back == list);
}

} // namespace
