#ifndef TYK_QT_COLORRANGEFINDER_DIALOG_H
#define TYK_QT_COLORRANGEFINDER_DIALOG_H

#include <QWidget>

#include <string>

#include "tyk/core/Roi.h"
#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"

class QCheckBox;
class QToolButton;

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {
class ImageView;
}
} // namespace gui
namespace colorrangefinder {

class ColorBox;
class SpinBoxGroup;

/// Picks an HSV colour range from camera images: a region drawn on the image
/// proposes its hue, saturation and value extremes as six bounds, which can be
/// edited, previewed as swatches, copied and pasted as "(h h s s v v)".
class Dialog : public QWidget {
  Q_OBJECT
public:
  explicit Dialog(QWidget* parent = nullptr);

  void setImage(const core::image::Image& image);
  void setResultImage(const core::image::Image& image);
  void setRanges(int hueMin, int hueMax, int satMin, int satMax, int valMin, int valMax);
  /// Ignored unless the vector holds exactly six bounds.
  void setRanges(const core::IntVector& ranges);
  core::IntVector ranges() const;
  void setRangeModifiersEnabled(bool enabled);
  /// The colour conversion of the dialog's image view (false: pixels shown as BGR as they are).
  void setViewColorConversionEnabled(bool enabled);

  /// The bounds of a clipboard text: after "(", integers up to ")". A text
  /// without "(" gives none.
  static core::IntVector rangesFromText(const std::string& text);

  gui::widgets::ImageView* imageView() const { return _view; }

public slots:
  void translate();
  void copy();
  void paste();

signals:
  void valuesChanged();

private slots:
  void onRoiChanged(const tyk::core::Roi& roi);
  void onValuesChanged();
  void onShowResultChanged();
  void onFreezeImageChanged();

private:
  void updateRoiSelection();

  gui::widgets::ImageView* _view;
  SpinBoxGroup* _spinBoxes;
  ColorBox* _colorBox;
  QCheckBox* _showResult;
  QCheckBox* _freezeImage;
  core::image::Image _image;
  core::image::Image _resultImage;
  QToolButton* _copy;
  QToolButton* _paste;
  bool _rangeModifiersEnabled = true;
};

} // namespace colorrangefinder
} // namespace qt
} // namespace tyk

#endif
