#include "tyk/qt/gui/widgets/ImageView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include "tyk/qt/Convert.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

ImageView::ImageView(QWidget* parent)
    : QWidget(parent), _rubberBand(new QRubberBand(QRubberBand::Rectangle, this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  _rubberBand->hide();
}

void ImageView::setImage(const core::image::Image& image, bool redraw) {
  if (_freezeImage) {
    return;
  }
  _image = image;
  if (isVisible() && redraw) {
    updateImage();
    repaint();
  }
}

void ImageView::setFreezeImage(bool freeze) {
  if (freeze == _freezeImage) {
    return;
  }
  if (!freeze) {
    updateImage();
    update();
  }
  _freezeImage = freeze;
}

void ImageView::setShowImageEnabled(bool enabled) {
  _showImage = enabled;
  updateImage();
  update();
}

void ImageView::setSegmentDrawingEnabled(bool enabled, int segment) {
  _segmentDrawing = enabled;
  _drawnSegment = segment;
  updateImage();
  update();
}

void ImageView::setHighlightedSegment(int segment) {
  _highlightedSegment = segment;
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

void ImageView::clearRoi() {
  _roi = core::Roi();
  _rubberBand->hide();
  updateRubberBand();
}

void ImageView::updateImage() {
  if (_image.isNull()) {
    _displayImage = QImage();
    _rubberBand->hide();
  } else {
    if (_roiSelection) {
      _rubberBand->show();
    }
    if (_showImage) {
      _displayImage = convert(_image, _colorConversion);
    } else {
      _displayImage = QImage(int(_image.info().width), int(_image.info().height), QImage::Format_RGB32);
      _displayImage.fill(0xFFFFFFFFu);
    }
  }
  updateScaledImage();
}

void ImageView::updateScaledImage() {
  if (_displayImage.isNull()) {
    _scaledImage = QImage();
    return;
  }
  _scaledImage = _displayImage.scaled(size(), Qt::KeepAspectRatio, Qt::FastTransformation);
  const QRect rect(QPoint(0, 0), _scaledImage.size());
  if (rect != _imageRect) {
    const QRect old = _imageRect;
    _imageRect = rect;
    emit imageRectChanged(old);
    if (_roiSelection) {
      updateRubberBand();
    }
  }
}

bool ImageView::scaleFactors(double* sx, double* sy) const {
  if (_displayImage.isNull() || _imageRect.isEmpty()) {
    return false;
  }
  *sx = double(_imageRect.width()) / _displayImage.width();
  *sy = double(_imageRect.height()) / _displayImage.height();
  return true;
}

void ImageView::updateRubberBand() {
  double sx = 0, sy = 0;
  if (!scaleFactors(&sx, &sy)) {
    _rubberBand->setGeometry(QRect());
    return;
  }
  _rubberBand->setGeometry(int(_roi.offset().x() * sx), int(_roi.offset().y() * sy),
                           int(_roi.size().width() * sx), int(_roi.size().height() * sy));
}

void ImageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (_scaledImage.isNull()) {
    painter.eraseRect(rect());
  } else {
    painter.drawImage(QPoint(0, 0), _scaledImage);
  }
}

void ImageView::resizeEvent(QResizeEvent*) { updateScaledImage(); }

void ImageView::showEvent(QShowEvent*) {
  if (!_freezeImage) {
    updateImage();
  }
}

static QPoint clampInto(const QPoint& p, const QRect& r) {
  return QPoint(qBound(r.left(), p.x(), r.right()), qBound(r.top(), p.y(), r.bottom()));
}

void ImageView::mousePressEvent(QMouseEvent* event) {
  if (!_roiSelection || _image.isNull() || _imageRect.isEmpty()) {
    return;
  }
  _origin = clampInto(event->pos(), _imageRect);
  _rubberBand->setGeometry(QRect(_origin, QSize()));
  _rubberBand->show();
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
  if (!_roiSelection || _image.isNull() || _imageRect.isEmpty()) {
    return;
  }
  _rubberBand->setGeometry(QRect(_origin, clampInto(event->pos(), _imageRect)).normalized());
}

void ImageView::mouseReleaseEvent(QMouseEvent*) {
  double sx = 0, sy = 0;
  if (!_roiSelection || _image.isNull() || !scaleFactors(&sx, &sy)) {
    return;
  }
  const QRect band = _rubberBand->geometry();
  _roi = core::Roi(
      core::Point(int((band.x() - _imageRect.left()) / sx), int((band.y() - _imageRect.top()) / sy)),
      core::Size(unsigned(band.width() / sx), unsigned(band.height() / sy)));
  emit roiChanged(_roi);
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
