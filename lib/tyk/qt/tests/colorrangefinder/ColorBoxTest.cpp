/*
 * Checks ColorBox from both ends: the static functions that paint a swatch and frame it, and the
 * item list that updateColors() rebuilds from six bounds. A swatch has one column per degree of
 * hue and one row per percent of saturation, both bounds included, while value is fixed per
 * swatch. Expected colours come from QColor's own HSV conversion.
 */
#include "tyk/qt/colorrangefinder/ColorBox.h"

#include <QColor>

#include <gtest/gtest.h>

#include "Bounds.h"

namespace tyk {
namespace qt {
namespace colorrangefinder {
namespace {

/// The RGB value of an HSV colour (QColor compares colour models, not colours).
QRgb hsv(int h, int s, int v) { return QColor::fromHsv(h % 360, s, v).rgb(); }

/// The colour in the middle of the swatch part of an item's picture.
QRgb swatchCentre(QListWidgetItem* item) {
  // The swatch starts at (44, 17) and covers 100 x 100 pixels, so adding 50 lands in its middle,
  // clear of the frame.
  return item->icon().pixmap(150, 130).toImage().pixel(44 + 50, 17 + 50);
}

TEST(ColorBoxTest, ValueSpanGivesOneTwoOrThreeSwatches) {
  struct Case {
    int valMin, valMax;
    std::vector<int> values;
  };
  // Equal bounds give one swatch; a span of 1 gives two, both expected at 50; wider spans add the
  // mean, such as 50 for 30..70. Crossed value bounds give none.
  const Case cases[] = {
      {50, 50, {50}}, {50, 51, {50, 50}}, {30, 70, {30, 50, 70}}, {20, 60, {20, 40, 60}}, {60, 50, {}}};
  ColorBox box;
  for (const Case& c : cases) {
    // One hue and one saturation: a uniform swatch whose colour shows its value.
    box.updateColors(six(120, 120, 50, 50, c.valMin, c.valMax));
    ASSERT_EQ(box.count(), int(c.values.size())) << c.valMin << ".." << c.valMax;
    for (int i = 0; i < box.count(); ++i) {
      EXPECT_EQ(swatchCentre(box.item(i)), hsv(120, 50 * 255 / 100, c.values[i] * 255 / 100))
          << c.valMin << ".." << c.valMax << " swatch " << i;
    }
  }
}

TEST(ColorBoxTest, SaturationAndValueUseTheFullQtScale) {
  const QImage swatch = ColorBox::swatch(six(0, 0, 100, 100, 100, 100), 100);
  ASSERT_EQ(swatch.size(), QSize(1, 1));
  EXPECT_EQ(swatch.pixelColor(0, 0), QColor(255, 0, 0));
}

TEST(ColorBoxTest, WrappedHueRunsThroughZero) {
  // Columns 0 to 7 are hues 352 to 359 and columns 8 to 16 are hues 0 to 8, hence 17.
  const QImage swatch = ColorBox::swatch(six(352, 8, 40, 40, 100, 100), 100);
  ASSERT_EQ(swatch.size(), QSize(17, 1));
  for (int k = 0; k < 17; ++k) {
    EXPECT_EQ(swatch.pixel(k, 0), hsv(352 + k, 40 * 255 / 100, 255)) << k;
  }
}

TEST(ColorBoxTest, SaturationGrowsDownwards) {
  const QImage swatch = ColorBox::swatch(six(200, 210, 0, 100, 80, 80), 80);
  ASSERT_EQ(swatch.size(), QSize(11, 101));
  for (int j : {0, 37, 100}) {
    for (int k : {0, 10}) {
      // Integer division truncates: row 37 has saturation 37 * 255 / 100 = 94.
      EXPECT_EQ(swatch.pixel(k, j), hsv(200 + k, j * 255 / 100, 80 * 255 / 100)) << k << "," << j;
    }
  }
}

TEST(ColorBoxTest, CrossedSaturationBoundsStillGiveASwatch) {
  // Unlike crossed value bounds, 80..20 in saturation collapses to a single row.
  const QImage swatch = ColorBox::swatch(six(10, 20, 80, 20, 0, 0), 0);
  EXPECT_EQ(swatch.size(), QSize(11, 1));
  ColorBox box;
  box.updateColors(six(10, 20, 80, 20, 0, 0));
  EXPECT_EQ(box.count(), 1);
  box.updateColors(core::IntVector());
  EXPECT_EQ(box.count(), 0);
}

TEST(ColorBoxTest, LabeledPixmapFramesTheScaledSwatch) {
  const QImage swatch = ColorBox::swatch(six(0, 0, 100, 100, 100, 100), 100);
  const QImage picture = ColorBox::labeledPixmap(swatch, 100, six(0, 0, 100, 100, 100, 100)).toImage();
  ASSERT_EQ(picture.size(), QSize(150, 130));
  EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::lightGray));
  EXPECT_EQ(picture.pixelColor(149, 129), QColor(Qt::lightGray));
  EXPECT_EQ(picture.pixelColor(44, 17), QColor(255, 0, 0));
  // The last swatch pixel is 44 + 99 = 143 across and 17 + 99 = 116 down.
  EXPECT_EQ(picture.pixelColor(143, 116), QColor(255, 0, 0));
  EXPECT_EQ(picture.pixelColor(144, 117), QColor(Qt::lightGray));
}

TEST(ColorBoxTest, BoxHasItsFixedGeometry) {
  ColorBox box;
  EXPECT_EQ(box.iconSize(), QSize(150, 130));
  EXPECT_EQ(box.minimumWidth(), 180);
  EXPECT_EQ(box.maximumWidth(), 180);
}

} // namespace
} // namespace colorrangefinder
} // namespace qt
} // namespace tyk
