/*
 * Draws a colour index into a fixed two-colour strip whenever the index changes, and stretches
 * that strip to the widget's size on painting.
 */
#include "tyk/cv_qt/segmenter/SegmentView.h"

#include <QPainter>

namespace tyk {
namespace cv_qt {
namespace segmenter {

namespace {
// Palette positions, since a mono image stores only 0 or 1 per pixel.
const uint white = 0;
const uint black = 1;
} // namespace

SegmentView::SegmentView(QWidget* parent) : QWidget(parent), _picture(270, 20, QImage::Format_Mono) {
  _picture.setColorCount(2);
  _picture.setColor(white, qRgb(255, 255, 255));
  _picture.setColor(black, qRgb(0, 0, 0));
  redraw();
}

void SegmentView::setSegmentColorIndex(const cv::SegmentColorIndex& index) {
  _index = index;
  redraw();
}

void SegmentView::clear() {
  _index = cv::SegmentColorIndex();
  redraw();
}

void SegmentView::redraw() {
  _picture.fill(white);
  for (int v = 0; v < 256; ++v) {
    if (_index.at(static_cast<std::uint8_t>(v))) {
      for (int y = 9; y <= 11; ++y) {
        // Value 0 lands at x = 5 and 255 at x = 260, inside the 270 pixels.
        _picture.setPixel(v + 5, y, black);
      }
    }
  }
  update();
}

void SegmentView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), _picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

} // namespace segmenter
} // namespace cv_qt
} // namespace tyk
