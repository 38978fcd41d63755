/*
 * Turns a core image into a picture with its overlays drawn in, and lets the mouse mark a region
 * on it. Data goes from _image through updateImage into _displayImage at full resolution;
 * updateImageRect then works out _imageRect, and paintEvent draws the one into the other. Setters
 * such as setShowImageEnabled rebuild and schedule a paint, while setImage on a hidden view only
 * stores the image for showEvent to build. The region is kept in image pixels in _roi, and
 * scaleFactors gives the ratio that maps it to the rubber band and back.
 */
#include "tyk/qt/gui/widgets/ImageView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QRubberBand>

#include "tyk/qt/Convert.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

namespace {

QPen overlayPen(const core::Color& color, qreal width) {
  return QPen(QBrush(convert(color)), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

ImageView::ImageView(QWidget* parent)
    : QWidget(parent), _rubberBand(new QRubberBand(QRubberBand::Rectangle, this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

ImageView::~ImageView() = default;

void ImageView::setImage(const core::image::Image& image, bool redraw) {
  // A frozen view drops the new image instead of queueing it, so image() still returns the old
  // one.
  if (_freezeImage) {
    return;
  }
  _image = image;
  if (isVisible() && redraw) {
    updateImage();
    repaint();
  }
}

core::image::Image ImageView::image() const { return _image; }

void ImageView::setFreezeImage(bool freeze) {
  if (freeze == _freezeImage) {
    return;
  }
  // showEvent skips its rebuild while frozen, so unfreezing catches up here. updateImage does not
  // read the flag, so it may still be set at this point.
  if (!freeze) {
    updateImage();
    update();
  }
  _freezeImage = freeze;
}

bool ImageView::isFreezeImage() const { return _freezeImage; }

void ImageView::setShowImageEnabled(bool enabled) {
  _showImage = enabled;
  updateImage();
  update();
}

bool ImageView::isShowImageEnabled() const { return _showImage; }

void ImageView::setLineDrawingEnabled(bool enabled) { _lineDrawing = enabled; }

void ImageView::setSegmentDrawingEnabled(bool enabled, int drawnSegment) {
  _segmentDrawing = enabled;
  _drawnSegment = drawnSegment;
  updateImage();
  update();
}

bool ImageView::isSegmentDrawingEnabled() const { return _segmentDrawing; }

void ImageView::setHighlightedSegment(int index) {
  _highlightedSegment = index;
  updateImage();
  update();
}

void ImageView::setColorConversionEnabled(bool enabled) {
  _colorConversion = enabled;
  updateImage();
  update();
}

void ImageView::setRoiSelectionEnabled(bool enabled) {
  _roiSelection = enabled;
  _rubberBand->setVisible(enabled);
}

void ImageView::setRoi(const core::Roi& roi) {
  _roi = roi;
  updateRubberBand();
  emit roiChanged(_roi);
}

core::Roi ImageView::roi() const { return _roi; }

void ImageView::clearRoi() {
  _roi = core::Roi();
  _rubberBand->hide();
  updateRubberBand();
}

QSize ImageView::imageSize() const { return _displayImage.size(); }

QRect ImageView::imageRect() const { return _imageRect; }

QSize ImageView::sizeHint() const { return QSize(320, 240); }

void ImageView::updateImage() {
  if (_image.isNull()) {
    _displayImage = QImage();
    _rubberBand->hide();
    updateImageRect();
    return;
  }
  // Undoes the hide done for a null image, now that there is a picture to select on.
  if (_roiSelection) {
    _rubberBand->show();
  }
  if (_showImage) {
    _displayImage = convert(_image, _colorConversion);
  } else {
    // The white canvas has the image's own size, so overlays land on the same pixels as they would
    // on the picture.
    _displayImage = QImage(static_cast<int>(_image.info().width), static_cast<int>(_image.info().height),
                           QImage::Format_RGB32);
    if (!_displayImage.isNull()) {
      _displayImage.fill(0xFFFFFFFFu);
    }
  }
  // A QImage is null for a zero size or a failed allocation, and no painter can be opened on it.
  if (_displayImage.isNull()) {
    updateImageRect();
    return;
  }

  // Read the overlays through a const reference: the writable accessors would copy the image.
  const core::image::Image& image = _image;
  if (_lineDrawing) {
    const core::Vector<core::Line> lines = core::image::getLines(image);
    if (!lines.isEmpty()) {
      // The block ends this painter before the next group opens its own, as a QImage takes one
      // painter at a time.
      QPainter painter(&_displayImage);
      for (const core::Line& line : lines) {
        painter.setPen(overlayPen(line.color(), 4.0));
        painter.drawLine(line.x0(), line.y0(), line.x1(), line.y1());
      }
    }
    const core::Vector<core::Point> points = core::image::getPoints(image);
    if (!points.isEmpty()) {
      QPainter painter(&_displayImage);
      for (const core::Point& point : points) {
        painter.setPen(overlayPen(point.color(), 6.0));
        painter.drawPoint(point.x(), point.y());
      }
    }
    const core::Vector<core::Circle> circles = core::image::getCircles(image);
    if (!circles.isEmpty()) {
      QPainter painter(&_displayImage);
      for (const core::Circle& circle : circles) {
        painter.setPen(overlayPen(circle.color(), 6.0));
        const float cx = static_cast<float>(circle.center().x());
        const float cy = static_cast<float>(circle.center().y());
        const float r = circle.radius();
        // Fractions are cut off: centre (10, 10) with radius 2.5 gives a box at (7, 7) that is 5
        // wide.
        const int d = static_cast<int>(2.0f * r);
        painter.drawEllipse(QRect(static_cast<int>(cx - r), static_cast<int>(cy - r), d, d));
      }
    }
  }

  if (_segmentDrawing) {
    const core::image::SegmentList segments = core::image::getSegmentList(image);
    if (_drawnSegment == -1) {
      QPainter painter(&_displayImage);
      for (const core::image::Segment& segment : segments) {
        drawSegment(painter, segment);
      }
      // Crosses come in a second pass so that no segment's runs cover the cross of an earlier one.
      for (const core::image::Segment& segment : segments) {
        drawCross(painter, segment);
      }
    } else {
      const core::image::Segment segment = segments.value(_drawnSegment);
      if (segment.size != 0) {
        QPainter painter(&_displayImage);
        drawSegment(painter, segment);
        drawCross(painter, segment);
      }
    }
  }
  updateImageRect();
}

void ImageView::drawSegment(QPainter& painter, const core::image::Segment& segment) {
  painter.setPen(overlayPen(segment.color, 1.0));
  for (const core::Line& run : segment.lines) {
    painter.drawLine(run.x0(), run.y0(), run.x1(), run.y1());
  }
}

// Each colour channel is set to 255 where the pixel below has 126 or less and to 0 otherwise, so
// the cross stands out from its background. Over (200, 100, 50) it becomes (0, 255, 255). A centre
// outside the image counts as black and gives white.
void ImageView::drawCross(QPainter& painter, const core::image::Segment& segment) {
  const int x = segment.center.x();
  const int y = segment.center.y();
  // The painter draws straight into the display image, so the pixel already
  // holds everything painted before.
  const QRgb under = _displayImage.valid(x, y) ? _displayImage.pixel(x, y) : qRgb(0, 0, 0);
  QColor color(Qt::black);
  if (qRed(under) <= 126) {
    color.setRed(255);
  }
  if (qGreen(under) <= 126) {
    color.setGreen(255);
  }
  if (qBlue(under) <= 126) {
    color.setBlue(255);
  }
  // The highlight goes by the segment's classIndex, not by the list position that _drawnSegment
  // uses, so segments that share a classIndex are highlighted together.
  const bool highlighted = segment.classIndex == _highlightedSegment;
  const int arm = highlighted ? 5 : 3;
  painter.setPen(QPen(QBrush(color), highlighted ? 3.0 : 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  painter.drawLine(x - arm, y, x + arm, y);
  painter.drawLine(x, y + arm, x, y - arm);
}

void ImageView::updateImageRect() {
  // The last rectangle stays when the picture goes, so scaleFactors and paintEvent test
  // _displayImage as well.
  if (_displayImage.isNull()) {
    return;
  }
  // The size QImage::scaled would give the picture (at least one pixel each way, none for an
  // empty view); paintEvent scales into it.
  QSize shown(0, 0);
  if (!size().isEmpty()) {
    shown = _displayImage.size().scaled(size(), Qt::KeepAspectRatio);
    // A 1000x1 picture in a 100x100 view would scale to 100x0; this raises it to 100x1.
    shown = QSize(qMax(shown.width(), 1), qMax(shown.height(), 1));
  }
  const QRect rect(_imageOffset, shown);
  if (rect != _imageRect) {
    const QRect oldRect = _imageRect;
    _imageRect = rect;
    // Listeners get the old rectangle and can read the new one, already stored, from imageRect().
    emit imageRectChanged(oldRect);
    if (_roiSelection) {
      updateRubberBand();
    }
  }
}

// Gives view pixels per image pixel: a picture 640 wide shown 320 wide gives 0.5. On false sx and
// sy are left untouched, so callers must test the result before dividing.
bool ImageView::scaleFactors(double& sx, double& sy) const {
  if (_displayImage.isNull() || _imageRect.isEmpty()) {
    return false;
  }
  sx = static_cast<double>(_imageRect.width()) / _displayImage.width();
  sy = static_cast<double>(_imageRect.height()) / _displayImage.height();
  return true;
}

void ImageView::updateRubberBand() {
  double sx = 0.0;
  double sy = 0.0;
  if (!scaleFactors(sx, sy)) {
    // Nothing is shown, so the band is hidden and its geometry does not matter.
    _rubberBand->setGeometry(QRect());
    return;
  }
  _rubberBand->setGeometry(static_cast<int>(_roi.offset().x() * sx), static_cast<int>(_roi.offset().y() * sy),
                           static_cast<int>(_roi.size().width() * sx),
                           static_cast<int>(_roi.size().height() * sy));
}

void ImageView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (_displayImage.isNull() || _imageRect.isEmpty()) {
    painter.eraseRect(rect());
  } else if (_imageRect.size() == _displayImage.size()) {
    painter.drawImage(_imageRect.topLeft(), _displayImage);
  } else {
    // Nearest-pixel scaling straight into the window, as the fast transformation does.
    painter.drawImage(_imageRect, _displayImage);
  }
}

void ImageView::resizeEvent(QResizeEvent* event) {
  updateImageRect();
  QWidget::resizeEvent(event);
}

void ImageView::showEvent(QShowEvent* event) {
  if (!_freezeImage) {
    updateImage();
  }
  QWidget::showEvent(event);
}

// Both edges are inclusive: with a 320x240 picture at (0, 0), the point (400, -5) becomes (319,
// 0).
QPoint ImageView::clampToImageRect(const QPoint& position) const {
  return QPoint(qBound(_imageRect.left(), position.x(), _imageRect.right()),
                qBound(_imageRect.top(), position.y(), _imageRect.bottom()));
}

void ImageView::mousePressEvent(QMouseEvent* event) {
  double sx = 0.0;
  double sy = 0.0;
  // Without a shown picture (no image, or a view squeezed to nothing) there is
  // no scale to map a region with.
  if (!_roiSelection || _image.isNull() || !scaleFactors(sx, sy)) {
    QWidget::mousePressEvent(event);
    return;
  }
  // A press beside a letter-boxed picture starts at the nearest picture pixel,
  // so the region never begins outside the image.
  _pressOrigin = clampToImageRect(event->pos());
  // Move and release act only while this is set, so a drag that began without a picture is left to
  // the base class.
  _selecting = true;
  _rubberBand->setGeometry(QRect(_pressOrigin, QSize(0, 0)));
  _rubberBand->show();
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
  if (!_roiSelection || !_selecting) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  // The drag may go up or left of the press point, hence normalized().
  _rubberBand->setGeometry(QRect(_pressOrigin, clampToImageRect(event->pos())).normalized());
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
  if (!_roiSelection || !_selecting) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  // Cleared before the scale test, so the drag ends even if the picture vanished meanwhile; _roi
  // then stays as it was and no signal goes out.
  _selecting = false;
  double sx = 0.0;
  double sy = 0.0;
  if (!scaleFactors(sx, sy)) {
    return;
  }
  const QRect band = _rubberBand->geometry();
  const double l = _imageRect.left();
  const double t = _imageRect.top();
  // Takes the picture's corner off and divides by the scale: at 0.5 a band at x 10 and 100 wide
  // becomes offset 20 and width 200.
  _roi = core::Roi(core::Point(static_cast<int>((band.x() - l) / sx), static_cast<int>((band.y() - t) / sy)),
                   core::Size(static_cast<unsigned int>(band.width() / sx),
                              static_cast<unsigned int>(band.height() / sy)));
  emit roiChanged(_roi);
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
