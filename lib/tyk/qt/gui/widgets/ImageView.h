#ifndef TYK_QT_GUI_WIDGETS_IMAGEVIEW_H
#define TYK_QT_GUI_WIDGETS_IMAGEVIEW_H

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "tyk/core/Roi.h"
#include "tyk/core/image/Image.h"

class QRubberBand;

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// Shows a core image scaled to the widget (aspect ratio kept, top-left
/// corner) and lets the user draw a region of interest in image pixels.
class ImageView : public QWidget {
  Q_OBJECT
public:
  explicit ImageView(QWidget* parent = nullptr);

  void setImage(const core::image::Image& image, bool redraw);
  core::image::Image image() const { return _image; }

  void setFreezeImage(bool freeze);
  bool isFreezeImage() const { return _freezeImage; }
  void setShowImageEnabled(bool enabled);
  bool isShowImageEnabled() const { return _showImage; }
  void setLineDrawingEnabled(bool enabled) { _lineDrawing = enabled; }
  void setSegmentDrawingEnabled(bool enabled, int segment);
  bool isSegmentDrawingEnabled() const { return _segmentDrawing; }
  void setHighlightedSegment(int segment);
  void setColorConversionEnabled(bool enabled);
  void setRoiSelectionEnabled(bool enabled);

  void setRoi(const core::Roi& roi);
  core::Roi roi() const { return _roi; }
  void clearRoi();

  QSize imageSize() const { return _displayImage.size(); }
  QRect imageRect() const { return _imageRect; }
  QSize sizeHint() const override { return QSize(320, 240); }

signals:
  void roiChanged(const tyk::core::Roi& roi);
  void imageRectChanged(const QRect& oldRect);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void updateImage();
  void updateScaledImage();
  void updateRubberBand();
  bool scaleFactors(double* sx, double* sy) const;

  QPoint _origin;
  QRubberBand* _rubberBand;
  core::Roi _roi;
  core::image::Image _image;
  QImage _displayImage;
  QImage _scaledImage;
  QRect _imageRect;
  bool _lineDrawing = false;
  bool _segmentDrawing = false;
  int _drawnSegment = -1;
  bool _showImage = true;
  bool _freezeImage = false;
  bool _roiSelection = false;
  int _highlightedSegment = -1;
  bool _colorConversion = true;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
