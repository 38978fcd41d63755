/*
 * Checks how the image view scales a picture, paints overlays on it and turns mouse drags into a
 * region. The helpers build images and segments of known colours; the fixture records the view's
 * two signals and shows the view at an exact size, so that single pixels of a grabbed picture can
 * be compared. Coordinates are of two kinds, view pixels for the mouse and the rubber band and
 * image pixels for regions and overlays, tied by the scale of the picture, which sits at the top
 * left.
 */
#include "tyk/qt/gui/widgets/ImageView.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QRubberBand>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {
namespace {

using core::image::Image;
using core::image::ImageInfo;
using core::image::Segment;
using core::image::SegmentList;

/// A BGR image of one colour.
Image filledImage(int width, int height, QRgb rgb) {
  Image image(ImageInfo(static_cast<unsigned>(width), static_cast<unsigned>(height), core::image::BGR));
  for (int y = 0; y < height; ++y) {
    // Going by step() instead of 3 * width keeps this right when rows are padded.
    unsigned char* row = image.data() + y * image.step();
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<unsigned char>(qBlue(rgb));
      row[3 * x + 1] = static_cast<unsigned char>(qGreen(rgb));
      row[3 * x + 2] = static_cast<unsigned char>(qRed(rgb));
    }
  }
  return image;
}

// Sets the alpha byte, so a colour given without it comes out opaque as well.
core::Color color(QRgb rgb) { return core::Color(0xFF000000u | rgb); }

/// A segment of horizontal runs from x0 to x1 on the given rows, centre given.
Segment segment(int index, QRgb rgb, int x0, int x1, std::vector<int> rows, core::Point center) {
  Segment s;
  s.classIndex = index;
  s.color = color(rgb);
  s.center = center;
  for (int y : rows) {
    s.lines << core::Line(x0, y, x1, y);
    // Both ends belong to the run, so 10 to 30 counts 21 pixels per row.
    s.size += x1 - x0 + 1;
  }
  return s;
}

/// The pixel as an opaque colour, comparable with qRgb.
QRgb rgbAt(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

const QRgb kBlack = qRgb(0, 0, 0);

void dragWithLeftButton(QWidget* widget, QPoint from, QPoint to) {
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
  // The move reports the left button as held; without that it would be a plain hover between press
  // and release.
  QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

/// A view shown at a given size, recording its signals.
class ImageViewTest : public ::testing::Test {
protected:
  void showAt(int width, int height) {
    view.resize(width, height);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, 5000));
    // The expected pixels hold for this exact size, so a window system that forces another one
    // fails the test here. A fatal assertion leaves only this helper, not the test that called it.
    ASSERT_EQ(view.size(), QSize(width, height));
  }
  // Connects before the view is shown, which is left to each test, so signals of the first drawing
  // are recorded too.
  void SetUp() override {
    QObject::connect(&view, &ImageView::roiChanged, [this](const core::Roi& roi) { rois.push_back(roi); });
    QObject::connect(&view, &ImageView::imageRectChanged,
                     [this](const QRect& old) { oldRects.push_back(old); });
  }
  QRubberBand* band() { return view.findChild<QRubberBand*>(); }
  QImage grab() { return view.grab().toImage(); }

  ImageView view;
  std::vector<core::Roi> rois;
  std::vector<QRect> oldRects;
};

TEST_F(ImageViewTest, EmptyViewIsErasedWithNullRectangle) {
  EXPECT_EQ(view.sizeHint(), QSize(320, 240));
  EXPECT_EQ(view.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
  EXPECT_EQ(view.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
  showAt(100, 80);
  EXPECT_TRUE(view.imageRect().isNull());
  EXPECT_TRUE(view.imageSize().isEmpty());
  EXPECT_TRUE(view.roi().isEmpty());
  const QImage shot = grab();
  EXPECT_EQ(shot.pixel(50, 40), view.palette().color(QPalette::Window).rgb());
}

TEST_F(ImageViewTest, ScalesKeepingAspectAndReportsOldRectangle) {
  showAt(320, 320);
  view.setImage(filledImage(640, 480, qRgb(10, 20, 30)));
  // The factor is the smaller of 320 / 640 and 320 / 480, that is 0.5, giving 320 x 240.
  EXPECT_EQ(view.imageRect(), QRect(0, 0, 320, 240));
  EXPECT_EQ(view.imageSize(), QSize(640, 480));
  ASSERT_EQ(oldRects.size(), 1u);
  // The signal carries the rectangle from before the change, null for the first picture.
  EXPECT_TRUE(oldRects[0].isNull());
  EXPECT_EQ(rgbAt(grab(), 100, 100), qRgb(10, 20, 30));

  view.setImage(filledImage(640, 480, qRgb(0, 0, 0)));
  EXPECT_EQ(oldRects.size(), 1u) << "same rectangle, no signal";

  view.resize(160, 320);
  // The width now allows only 160 / 640 = 0.25, so 480 rows become 120.
  EXPECT_EQ(view.imageRect(), QRect(0, 0, 160, 120));
  ASSERT_EQ(oldRects.size(), 2u);
  EXPECT_EQ(oldRects[1], QRect(0, 0, 320, 240));
}

TEST_F(ImageViewTest, DraggingSelectsRegionInImagePixels) {
  showAt(320, 320);
  view.setImage(filledImage(640, 480, qRgb(0, 0, 0)));
  view.setRoiSelectionEnabled(true);
  // Both corners belong to the band: 32..95 by 24..71 is 64 x 48 view pixels. At a scale of 0.5
  // each stands for 2 image pixels a side, giving 128 x 96 at (64, 48).
  dragWithLeftButton(&view, QPoint(32, 24), QPoint(95, 71));
  ASSERT_EQ(rois.size(), 1u);
  EXPECT_EQ(rois[0], core::Roi(core::Point(64, 48), core::Size(128, 96)));
  EXPECT_EQ(view.roi(), rois[0]);
  EXPECT_TRUE(band()->isVisible());

  // Every release reports, also an unchanged region.
  dragWithLeftButton(&view, QPoint(32, 24), QPoint(95, 71));
  EXPECT_EQ(rois.size(), 2u);

  // The band follows the picture when the view shrinks; the region stays.
  view.resize(160, 320);
  // At a scale of 0.25 the region at (64, 48) of 128 x 96 becomes (16, 12) and 32 x 24.
  EXPECT_EQ(band()->geometry(), QRect(16, 12, 32, 24));
  EXPECT_EQ(view.roi(), rois[0]);
}

TEST_F(ImageViewTest, SelectionStaysInsideThePicture) {
  showAt(320, 320);
  view.setImage(filledImage(640, 480, qRgb(0, 0, 0)));
  view.setRoiSelectionEnabled(true);

  // Moving beyond the picture clamps the moving corner.
  dragWithLeftButton(&view, QPoint(300, 200), QPoint(400, 310));
  // The picture ends at (319, 239), so the band is 20 x 40 view pixels, or 40 x 80 in the image.
  EXPECT_EQ(band()->geometry(), QRect(QPoint(300, 200), QPoint(319, 239)));
  ASSERT_EQ(rois.size(), 1u);
  EXPECT_EQ(rois.back(), core::Roi(core::Point(600, 400), core::Size(40, 80)));

  // A press in the blank area under the picture starts at its bottom row.
  dragWithLeftButton(&view, QPoint(100, 300), QPoint(50, 100));
  // The start (100, 300) becomes (100, 239). The drag goes up and left, so the end supplies the
  // top left corner: 50..100 by 100..239 is 51 x 140, doubled 102 x 280.
  EXPECT_EQ(band()->geometry(), QRect(QPoint(50, 100), QPoint(100, 239)));
  ASSERT_EQ(rois.size(), 2u);
  EXPECT_EQ(rois.back(), core::Roi(core::Point(100, 200), core::Size(102, 280)));
}

TEST_F(ImageViewTest, NoSelectionWithoutAPicture) {
  showAt(320, 320);
  view.setRoiSelectionEnabled(true);
  dragWithLeftButton(&view, QPoint(10, 10), QPoint(50, 50));
  EXPECT_TRUE(rois.empty()) << "no image";

  view.setImage(filledImage(640, 480, qRgb(0, 0, 0)));
  // With no height the scaled picture is empty, and there is nothing to map a position to.
  view.resize(320, 0);
  EXPECT_TRUE(view.imageRect().isEmpty());
  dragWithLeftButton(&view, QPoint(0, 0), QPoint(10, 0));
  EXPECT_TRUE(rois.empty()) << "picture squeezed to nothing";

  dragWithLeftButton(&view, QPoint(0, 0), QPoint(10, 0));
  view.setRoiSelectionEnabled(false);
  // The picture has a size again, so here the switch alone holds back the region.
  view.resize(320, 320);
  dragWithLeftButton(&view, QPoint(10, 10), QPoint(50, 50));
  EXPECT_TRUE(rois.empty()) << "selection off";
}

TEST_F(ImageViewTest, SetRoiEmitsAndClearRoiDoesNot) {
  showAt(320, 320);
  view.setImage(filledImage(640, 480, qRgb(0, 0, 0)));
  view.setRoiSelectionEnabled(true);
  const core::Roi roi(core::Point(64, 48), core::Size(128, 96));
  // Takes image pixels, emits as a drag does and places the band at half the numbers.
  view.setRoi(roi);
  ASSERT_EQ(rois.size(), 1u);
  EXPECT_EQ(rois[0], roi);
  EXPECT_EQ(band()->geometry(), QRect(32, 24, 64, 48));

  view.clearRoi();
  EXPECT_EQ(rois.size(), 1u);
  EXPECT_TRUE(view.roi().isEmpty());
  EXPECT_FALSE(band()->isVisible());

  view.setRoiSelectionEnabled(false);
  EXPECT_FALSE(band()->isVisible());
  // Switching the selection on shows the band again although the region was cleared before.
  view.setRoiSelectionEnabled(true);
  EXPECT_TRUE(band()->isVisible());
}

TEST_F(ImageViewTest, NullImageErasesWithoutSignal) {
  showAt(100, 100);
  view.setRoiSelectionEnabled(true);
  view.setImage(filledImage(100, 100, qRgb(200, 0, 0)));
  ASSERT_EQ(oldRects.size(), 1u);
  // A null image takes the picture off the screen but reports neither a new rectangle nor a
  // region, and the band is hidden.
  view.setImage(Image());
  EXPECT_EQ(oldRects.size(), 1u);
  EXPECT_TRUE(rois.empty());
  EXPECT_FALSE(band()->isVisible());
  EXPECT_EQ(grab().pixel(50, 50), view.palette().color(QPalette::Window).rgb());
}

TEST_F(ImageViewTest, LinesPointsAndCirclesInImagePixels) {
  showAt(100, 100);
  Image image = filledImage(100, 100, qRgb(0, 0, 0));
  core::Line line(10, 50, 90, 50);
  line.setColor(color(qRgb(255, 0, 0)));
  core::image::addLine(image, line);
  core::Point point(30, 20);
  point.setColor(color(qRgb(0, 255, 0)));
  core::image::getPoints(image).append(point);
  core::Circle circle(core::Point(70, 20), 10.5f);
  circle.setColor(color(qRgb(0, 0, 255)));
  core::image::addCircle(image, circle);

  view.setImage(image);
  EXPECT_EQ(rgbAt(grab(), 50, 50), kBlack) << "overlays are off by default";
  // Only sets the flag: the picture already built stays until setImage builds it anew.
  view.setLineDrawingEnabled(true);
  EXPECT_EQ(rgbAt(grab(), 50, 50), kBlack) << "takes effect at the next rebuild";
  view.setImage(image);
  const QImage shot = grab();

  // Line of width 4 around row 50.
  for (int y : {48, 49, 50, 51}) {
    EXPECT_EQ(rgbAt(shot, 50, y), qRgb(255, 0, 0)) << y;
  }
  EXPECT_EQ(rgbAt(shot, 50, 46), kBlack);
  EXPECT_EQ(rgbAt(shot, 50, 53), kBlack);
  // Point of width 6: a 6-pixel square around it.
  EXPECT_EQ(rgbAt(shot, 27, 20), qRgb(0, 255, 0));
  EXPECT_EQ(rgbAt(shot, 32, 22), qRgb(0, 255, 0));
  EXPECT_EQ(rgbAt(shot, 35, 20), kBlack);
  // Circle: bounding box x = trunc(59.5) = 59, width trunc(21) = 21, pen 6.
  EXPECT_EQ(rgbAt(shot, 59, 20), qRgb(0, 0, 255));
  // The right edge of the box is 59 + 21 = 80.
  EXPECT_EQ(rgbAt(shot, 80, 20), qRgb(0, 0, 255));
  EXPECT_EQ(rgbAt(shot, 69, 20), kBlack) << "centre stays empty";

  // Half size: the overlays scale with the picture.
  view.resize(50, 50);
  const QImage half = grab();
  // Rows 48 to 51 shrink to 24 and 25, so 23 stays black.
  EXPECT_EQ(rgbAt(half, 25, 25), qRgb(255, 0, 0));
  EXPECT_EQ(rgbAt(half, 25, 23), kBlack);
}

TEST_F(ImageViewTest, CrossesContrastAndLieOnTopOfAllRuns) {
  showAt(100, 100);
  Image image = filledImage(100, 100, qRgb(0, 0, 0));
  SegmentList segments;
  // Segment 0 sits at (20, 20) in an area of (200, 100, 50); segment 1's runs
  // cross segment 0's centre row, drawn after segment 0's runs.
  segments << segment(0, qRgb(200, 100, 50), 10, 30, {17, 18, 19, 21, 22, 23}, core::Point(20, 20));
  segments << segment(1, qRgb(200, 200, 200), 5, 60, {20}, core::Point(50, 60));
  segments << segment(2, qRgb(0, 0, 255), 70, 90, {80}, core::Point(80, 80));
  segments << segment(3, qRgb(126, 127, 200), 60, 90, {40}, core::Point(75, 40));
  core::image::setSegmentList(image, segments);
  view.setImage(image);
  view.setHighlightedSegment(2);
  // Takes effect on the held image at once, unlike the line switch, so no second setImage is
  // needed.
  view.setSegmentDrawingEnabled(true);
  const QImage shot = grab();

  // Runs in their colours.
  EXPECT_EQ(rgbAt(shot, 12, 18), qRgb(200, 100, 50));
  EXPECT_EQ(rgbAt(shot, 55, 20), qRgb(200, 200, 200));
  // Cross 0 over segment 1's run (200, 200, 200): every channel above 126, black.
  EXPECT_EQ(rgbAt(shot, 20, 20), kBlack);
  EXPECT_EQ(rgbAt(shot, 17, 20), kBlack);
  EXPECT_EQ(rgbAt(shot, 23, 20), kBlack);
  // A cross has one colour, taken at its centre. This pixel lies over (200, 100, 50), where a
  // choice made pixel by pixel would turn green and blue on, yet it is black.
  EXPECT_EQ(rgbAt(shot, 20, 17), kBlack);
  EXPECT_EQ(rgbAt(shot, 24, 20), qRgb(200, 200, 200)) << "arm length 3";
  // Cross 1 on black ground: white, 1 pixel wide.
  EXPECT_EQ(rgbAt(shot, 53, 60), qRgb(255, 255, 255));
  EXPECT_EQ(rgbAt(shot, 50, 57), qRgb(255, 255, 255));
  EXPECT_EQ(rgbAt(shot, 53, 61), kBlack);
  // Highlighted cross 2 over blue: red and green turn on, 5 long and 3 wide.
  EXPECT_EQ(rgbAt(shot, 80, 80), qRgb(255, 255, 0));
  EXPECT_EQ(rgbAt(shot, 85, 80), qRgb(255, 255, 0));
  EXPECT_EQ(rgbAt(shot, 84, 81), qRgb(255, 255, 0));
  EXPECT_EQ(rgbAt(shot, 80, 75), qRgb(255, 255, 0));
  EXPECT_EQ(rgbAt(shot, 79, 76), qRgb(255, 255, 0));
  // The limit: 126 turns on, 127 does not.
  EXPECT_EQ(rgbAt(shot, 75, 38), qRgb(255, 0, 0));

  QDir().mkpath(QStringLiteral(TYK_QT_TEST_ARTEFACTS));
  EXPECT_TRUE(view.grab().save(QStringLiteral(TYK_QT_TEST_ARTEFACTS "/image_view.png")));
}

TEST_F(ImageViewTest, DrawnSegmentSelectsOneListPosition) {
  showAt(100, 100);
  Image image = filledImage(100, 100, qRgb(0, 0, 0));
  SegmentList segments;
  segments << segment(0, qRgb(255, 0, 0), 10, 30, {10}, core::Point(20, 12));
  segments << segment(1, qRgb(0, 255, 0), 10, 30, {40}, core::Point(20, 42));
  segments << segment(2, qRgb(0, 0, 255), 10, 30, {70}, core::Point(20, 72));
  core::image::setSegmentList(image, segments);
  view.setImage(image);

  struct Case {
    int drawn;
    bool first, second, third;
  };
  // -1 draws the whole list and 1 just its second entry; 5, past the end, and -2 draw nothing
  // instead of falling back to all.
  for (const Case& c : {Case{-1, true, true, true}, Case{1, false, true, false}, Case{5, false, false, false},
                        Case{-2, false, false, false}}) {
    view.setSegmentDrawingEnabled(true, c.drawn);
    const QImage shot = grab();
    // Column 12 is clear of the crosses, which span 17 to 23, so these three checks see only the
    // runs.
    EXPECT_EQ(rgbAt(shot, 12, 10) != kBlack, c.first) << c.drawn;
    EXPECT_EQ(rgbAt(shot, 12, 40) != kBlack, c.second) << c.drawn;
    EXPECT_EQ(rgbAt(shot, 12, 70) != kBlack, c.third) << c.drawn;
    // Row 45 is the lower tip of segment 1's cross, 42 + 3, so a cross must be chosen together
    // with its run.
    EXPECT_EQ(rgbAt(shot, 20, 45) != kBlack, c.second) << "cross " << c.drawn;
  }
  view.setSegmentDrawingEnabled(false);
  EXPECT_EQ(rgbAt(grab(), 12, 40), kBlack);
}

TEST_F(ImageViewTest, WhitePictureKeepsOverlays) {
  showAt(100, 100);
  Image image = filledImage(100, 100, qRgb(0, 0, 0));
  core::Line line(10, 50, 90, 50);
  line.setColor(color(qRgb(255, 0, 0)));
  core::image::addLine(image, line);
  // Enabled before setImage, so the line is part of the first build.
  view.setLineDrawingEnabled(true);
  view.setImage(image);
  // Puts white in place of the picture at the same size, and the line over it stays.
  view.setShowImageEnabled(false);
  EXPECT_FALSE(view.isShowImageEnabled());
  const QImage shot = grab();
  EXPECT_EQ(rgbAt(shot, 5, 5), qRgb(255, 255, 255));
  EXPECT_EQ(rgbAt(shot, 50, 50), qRgb(255, 0, 0));
  EXPECT_EQ(view.imageSize(), QSize(100, 100));
  view.setShowImageEnabled(true);
  EXPECT_EQ(rgbAt(grab(), 5, 5), kBlack);
}

TEST_F(ImageViewTest, FreezeKeepsTheHeldImage) {
  showAt(100, 100);
  view.setImage(filledImage(100, 100, qRgb(255, 0, 0)));
  view.setFreezeImage(true);
  EXPECT_TRUE(view.isFreezeImage());
  // Dropped altogether: neither the screen nor image() takes the blue picture while frozen.
  view.setImage(filledImage(100, 100, qRgb(0, 0, 255)));
  EXPECT_EQ(view.image().pixel(0, 0), color(qRgb(255, 0, 0)));
  EXPECT_EQ(rgbAt(grab(), 5, 5), qRgb(255, 0, 0));
  // Lifting the freeze does not bring the dropped picture back; it takes a new setImage to change
  // the view.
  view.setFreezeImage(false);
  EXPECT_EQ(rgbAt(grab(), 5, 5), qRgb(255, 0, 0));
  view.setImage(filledImage(100, 100, qRgb(0, 0, 255)));
  EXPECT_EQ(rgbAt(grab(), 5, 5), qRgb(0, 0, 255));
}

TEST_F(ImageViewTest, HiddenViewDrawsOnShow) {
  view.resize(100, 100);
  view.setImage(filledImage(100, 100, qRgb(0, 255, 0)));
  EXPECT_TRUE(view.imageSize().isEmpty()) << "stored, not drawn";
  EXPECT_EQ(view.image().pixel(0, 0), color(qRgb(0, 255, 0)));
  // Showing the view draws the stored image, and only then does imageSize() report it.
  showAt(100, 100);
  EXPECT_EQ(view.imageSize(), QSize(100, 100));
  EXPECT_EQ(rgbAt(grab(), 5, 5), qRgb(0, 255, 0));

  // The false stores the image without a rebuild, so the screen still shows green.
  view.setImage(filledImage(100, 100, qRgb(0, 0, 255)), false);
  EXPECT_EQ(rgbAt(grab(), 5, 5), qRgb(0, 255, 0)) << "no redraw asked";
  // This switch triggers a rebuild, which picks up the stored blue image.
  view.setColorConversionEnabled(true);
  EXPECT_EQ(rgbAt(grab(), 5, 5), qRgb(0, 0, 255));
}

/// A view size to show a 64 x 48 picture at.
struct ViewSize {
  int width;
  int height;
};

// Test names may hold only letters, digits and underscores, so the numbers are joined by a bare x,
// without the spaces of PrintTo.
std::string viewSizeName(const ::testing::TestParamInfo<ViewSize>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// GoogleTest finds this through the namespace of its argument, so it must stay beside ViewSize;
// without it a failure would print raw bytes.
void PrintTo(const ViewSize& size, std::ostream* out) { *out << size.width << " x " << size.height; }

class ImageViewScalingTest : public ImageViewTest, public ::testing::WithParamInterface<ViewSize> {};

// The picture on screen is the display image scaled by nearest pixel to the largest size that
// keeps its aspect, as QImage::scaled gives it, at the top left.
TEST_P(ImageViewScalingTest, ShowsTheFastScaledPicture) {
  const int w = 64, h = 48;
  Image image(ImageInfo(w, h, core::image::BGR));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      unsigned char* p = image.data() + y * image.step() + 3 * x;
      // x * 4 and y * 5 stay within a byte (252 and 235 at most) and give each source pixel its
      // own colour, so a wrongly chosen neighbour is noticed. The third channel needs the mask: 63
      // * 7 + 47 * 13 = 1052 becomes 28.
      p[0] = static_cast<unsigned char>(x * 4);
      p[1] = static_cast<unsigned char>(y * 5);
      p[2] = static_cast<unsigned char>((x * 7 + y * 13) & 0xFF);
    }
  }
  showAt(GetParam().width, GetParam().height);
  view.setImage(image);
  QImage expected(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = image.constData() + y * image.step() + 3 * x;
      expected.setPixel(x, y, qRgb(p[2], p[1], p[0]));
    }
  }
  // At 100 x 100 this gives 100 x 75, and that size is also the expected imageRect.
  expected = expected.scaled(view.size(), Qt::KeepAspectRatio, Qt::FastTransformation);
  ASSERT_EQ(view.imageRect(), QRect(QPoint(0, 0), expected.size()));
  // Cuts off the blank area beside or under the picture, so both images have the same size.
  const QImage shot = grab().convertToFormat(QImage::Format_RGB32).copy(view.imageRect());
  // Differences are counted, so a wrong scaling gives one failure instead of one for each pixel.
  int differing = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      differing += rgbAt(shot, x, y) != rgbAt(expected, x, y);
    }
  }
  EXPECT_EQ(differing, 0);
}

// The sizes cover the unscaled picture, enlarging and shrinking, with the limit set by the width
// (37 x 91) or by the height (50 x 30, which shows 40 x 30).
INSTANTIATE_TEST_SUITE_P(Sizes, ImageViewScalingTest,
                         ::testing::Values(ViewSize{64, 48}, ViewSize{660, 500}, ViewSize{100, 100},
                                           ViewSize{37, 91}, ViewSize{333, 211}, ViewSize{50, 30}),
                         viewSizeName);

} // namespace
} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
