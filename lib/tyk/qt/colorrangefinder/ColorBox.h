#ifndef TYK_QT_COLORRANGEFINDER_COLORBOX_H
#define TYK_QT_COLORRANGEFINDER_COLORBOX_H

#include <QImage>
#include <QListWidget>
#include <QPixmap>

#include "tyk/core/Vector.h"

namespace tyk {
namespace qt {
namespace colorrangefinder {

/// Up to three swatches of an HSV range, one per value step (minimum, middle,
/// maximum): hue runs to the right, saturation downwards.
class ColorBox : public QListWidget {
  Q_OBJECT
public:
  explicit ColorBox(QWidget* parent = nullptr);

  /// The labelled 150 x 130 picture of one swatch; bounds are the six
  /// bounds as the user set them.
  static QPixmap labeledPixmap(const QImage& swatch, int value, const core::IntVector& bounds);
  /// The swatch picture of value v (percent) for the bounds.
  static QImage swatch(const core::IntVector& bounds, int value);

public slots:
  /// Rebuilds the swatches for hueMin, hueMax, satMin, satMax, valMin,
  /// valMax; anything but six bounds clears the box.
  void updateColors(const tyk::core::IntVector& bounds);
};

} // namespace colorrangefinder
} // namespace qt
} // namespace tyk

#endif
