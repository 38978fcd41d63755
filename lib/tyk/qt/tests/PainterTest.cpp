#include <QImage>
#include <QPen>

#include <gtest/gtest.h>

#include "tyk/qt/Painter.h"

namespace {

// Paints into a 41 x 41 image with the origin in its middle and reports
// whether the pixel at (x, y) of the painted coordinates was touched.
class ArrowCanvas {
public:
  explicit ArrowCanvas(qreal penWidth) : _image(41, 41, QImage::Format_RGB32), _penWidth(penWidth) {
    _image.fill(Qt::white);
  }
  template <class... Args> void draw(Args... args) {
    tyk::qt::Painter painter(&_image);
    painter.translate(20, 20);
    QPen pen(Qt::black);
    pen.setWidthF(_penWidth);
    painter.setPen(pen);
    painter.drawArrow(args...);
  }
  bool painted(int x, int y) const { return _image.pixel(x + 20, y + 20) != qRgb(255, 255, 255); }
  int paintedCount() const {
    int n = 0;
    for (int y = 0; y < 41; ++y) {
      for (int x = 0; x < 41; ++x) {
        n += _image.pixel(x, y) != qRgb(255, 255, 255);
      }
    }
    return n;
  }

private:
  QImage _image;
  qreal _penWidth;
};

TEST(PainterTest, ArrowHeadsReachBackAndToBothSides) {
  // Line (0,0)-(10,0), pen 1: s = 2, heads to (10,0) - 14 (1,0) -+ 8 (0,-1).
  ArrowCanvas canvas(1);
  canvas.draw(0, 0, 10, 0);
  EXPECT_TRUE(canvas.painted(-4, 8));
  EXPECT_TRUE(canvas.painted(-4, -8));
  EXPECT_TRUE(canvas.painted(3, 4));   // on the stroke to (-4, 8)
  EXPECT_TRUE(canvas.painted(5, 0));   // the line
  EXPECT_FALSE(canvas.painted(-6, 9)); // beyond the head
  EXPECT_FALSE(canvas.painted(0, 8));
}

TEST(PainterTest, EveryOverloadDrawsTheSameArrow) {
  ArrowCanvas reference(0);
  reference.draw(QLineF(0, 0, 0, 10));
  const int expected = reference.paintedCount();
  ArrowCanvas a(0), b(0), c(0), d(0), e(0);
  a.draw(0, 0, 0, 10);
  b.draw(QPoint(0, 0), QPoint(0, 10));
  c.draw(QPointF(0, 0), QPointF(0, 10));
  d.draw(QLine(0, 0, 0, 10));
  for (const ArrowCanvas* canvas : {&a, &b, &c, &d}) {
    EXPECT_EQ(canvas->paintedCount(), expected);
  }
  // Cosmetic pen: strokes 7 back and 4 to each side.
  EXPECT_TRUE(reference.painted(4, 3));
  EXPECT_TRUE(reference.painted(-4, 3));
}

TEST(PainterTest, ZeroLengthArrowDrawsTheLineWithoutHead) {
  ArrowCanvas canvas(1);
  canvas.draw(QLineF(5, 5, 5, 5));
  EXPECT_LE(canvas.paintedCount(), 4);
  EXPECT_FALSE(canvas.painted(-2, 13));
}

} // namespace
