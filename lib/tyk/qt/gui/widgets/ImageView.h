#ifndef TYK_QT_GUI_WIDGETS_IMAGEVIEW_H
#define TYK_QT_GUI_WIDGETS_IMAGEVIEW_H

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "tyk/core/Roi.h"
#include "tyk/core/image/Image.h"
#include "tyk/core/image/Segment.h"

class QPainter;
class QRubberBand;

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// Shows a core image with its overlays (lines, points, circles, segments with
/// a cross at each centre), scaled to the widget with its aspect ratio kept,
/// and lets the user draw a region of interest in image pixels.
///
/// A new image or drawing option rebuilds the display image at full
/// resolution with every overlay drawn into it; a resize only moves the
/// rectangle it is shown in. The painter scales it into that rectangle as it
/// paints, so a new frame costs no scaled copy.
class ImageView : public QWidget {
  Q_OBJECT
public:
  explicit ImageView(QWidget* parent = nullptr);
  ~ImageView() override;

  /// Ignored while frozen. Rebuilds and repaints at once when the view is
  /// visible and redraw is true; otherwise the image is drawn at the next rebuild.
  void setImage(const core::image::Image& image, bool redraw = true);
  core::image::Image image() const;

  void setFreezeImage(bool freeze);
  bool isFreezeImage() const;
  void setShowImageEnabled(bool enabled);
  bool isShowImageEnabled() const;
  /// Takes effect at the next rebuild.
  void setLineDrawingEnabled(bool enabled);
  /// drawnSegment -1 draws every segment, otherwise only the one at that list position.
  void setSegmentDrawingEnabled(bool enabled, int drawnSegment = -1);
  bool isSegmentDrawingEnabled() const;
  void setHighlightedSegment(int index);
  void setColorConversionEnabled(bool enabled);
  void setRoiSelectionEnabled(bool enabled);

  /// Emits roiChanged.
  void setRoi(const core::Roi& roi);
  core::Roi roi() const;
  /// Emits nothing.
  void clearRoi();

  QSize imageSize() const;
  QRect imageRect() const;
  QSize sizeHint() const override;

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
  void updateImageRect();
  void updateRubberBand();
  void drawSegment(QPainter& painter, const core::image::Segment& segment);
  void drawCross(QPainter& painter, const core::image::Segment& segment);
  QPoint clampToImageRect(const QPoint& position) const;
  /// False when no picture is shown, so no scale factor exists.
  bool scaleFactors(double& sx, double& sy) const;

  QPoint _pressOrigin;
  QRubberBand* _rubberBand;
  core::Roi _roi;
  core::image::Image _image;
  QImage _displayImage;
  QPoint _imageOffset;
  QRect _imageRect;
  bool _lineDrawing = false;
  bool _segmentDrawing = false;
  int _drawnSegment = -1;
  bool _showImage = true;
  bool _freezeImage = false;
  bool _roiSelection = false;
  int _highlightedSegment = -1;
  bool _colorConversion = true;
  /// A press inside the picture started a selection that its release ends.
  bool _selecting = false;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
