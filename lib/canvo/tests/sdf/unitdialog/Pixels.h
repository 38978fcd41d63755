#ifndef CANVO_TESTS_SDF_UNITDIALOG_PIXELS_H
#define CANVO_TESTS_SDF_UNITDIALOG_PIXELS_H

#include <QColor>
#include <QImage>

namespace unitdialogtest {

/// The pixels of exactly the colour.
inline int pixelsOf(const QImage& image, const QColor& colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      n += image.pixelColor(x, y) == colour;
    }
  }
  return n;
}

/// Text pixels: dark on the light background.
inline int darkPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      n += c.red() < 110 && c.green() < 110 && c.blue() < 110;
    }
  }
  return n;
}

} // namespace unitdialogtest

#endif
