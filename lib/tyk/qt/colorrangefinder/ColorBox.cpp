/*
 * Draws small labelled previews of an HSV colour range in a list. Each rebuild empties the list
 * and picks up to three brightness values across the range. For each value it computes a hue by
 * saturation image, stretches that into a fixed-size captioned pixmap and adds it as an icon. No
 * bounds are stored here, so the list shows the last call's input.
 */
#include "tyk/qt/colorrangefinder/ColorBox.h"

#include <QColor>
#include <QPainter>

#include <algorithm>

namespace tyk {
namespace qt {
namespace colorrangefinder {

ColorBox::ColorBox(QWidget* parent) : QListWidget(parent) {
  setIconSize(QSize(150, 130));
  setFixedWidth(180);
}

QImage ColorBox::swatch(const core::IntVector& bounds, int value) {
  const int hueMin = bounds[0];
  // A hue range may wrap past red: 350 to 10 becomes 350 to 370, 21 columns wide. QColor takes
  // hues of 360 and more modulo 360.
  const int hueMax = bounds[1] < hueMin ? bounds[1] + 360 : bounds[1];
  const int satMin = bounds[2];
  // Crossed bounds (minimum above maximum) still give a one-pixel row or column.
  const int width = std::max(1, hueMax - hueMin + 1);
  const int height = std::max(1, bounds[3] - satMin + 1);

  QImage image(width, height, QImage::Format_ARGB32);
  // Saturation and value are percentages; Qt's HSV channels run to 255.
  const int v = std::min(255, std::max(0, value * 255 / 100));
  QColor color;
  for (int j = 0; j < height; ++j) {
    const int s = std::min(255, std::max(0, (satMin + j) * 255 / 100));
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(j));
    for (int k = 0; k < width; ++k) {
      color.setHsv(std::max(0, hueMin + k), s, v, 255);
      row[k] = color.rgba();
    }
  }
  return image;
}

QPixmap ColorBox::labeledPixmap(const QImage& swatch, int value, const core::IntVector& bounds) {
  QPixmap pixmap(150, 130);
  pixmap.fill(Qt::lightGray);
  QPainter painter(&pixmap);
  painter.drawImage(QPoint(44, 17), swatch.scaled(100, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  painter.drawText(QPoint(44, 13), QStringLiteral("h=%1").arg(bounds.value(0)));
  painter.drawText(QPoint(110, 13), QStringLiteral("h=%1").arg(bounds.value(1)));
  painter.drawText(QPoint(6, 26), QStringLiteral("s=%1").arg(bounds.value(2)));
  painter.drawText(QPoint(6, 117), QStringLiteral("s=%1").arg(bounds.value(3)));
  painter.drawText(QPoint(71, 128), QStringLiteral("v=%1").arg(value));
  return pixmap;
}

void ColorBox::updateColors(const core::IntVector& bounds) {
  clear();
  if (bounds.size() != 6) {
    return;
  }
  const int valMin = bounds[4];
  const int span = bounds[5] - valMin;
  const int count = std::min(3, span + 1);
  for (int i = 0; i < count; ++i) {
    // Multiplying before halving makes the last step land on the maximum: 20 to 80 gives 20, 50,
    // 80. Equal bounds give one swatch, crossed bounds none.
    const int value = std::min(100, valMin + i * span / 2);
    QListWidgetItem* item = new QListWidgetItem(this);
    item->setIcon(QIcon(labeledPixmap(swatch(bounds, value), value, bounds)));
  }
}

} // namespace colorrangefinder
} // namespace qt
} // namespace tyk
