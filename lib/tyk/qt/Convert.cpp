#include "tyk/qt/Convert.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "tyk/core/Exception.h"
#include "tyk/cv/Convert.h"

namespace tyk {
namespace qt {

namespace ci = core::image;

namespace {

const QRgb opaque = 0xFF000000u;

// Calls pixel(source, target) for every pixel, the source read with its row
// step and the target written with the QImage's bytes per line.
template <class Pixel>
void eachPixel(const unsigned char* source, int sourceStep, int sourceBytes, QImage& target, Pixel pixel) {
  const int width = target.width();
  for (int y = 0; y < target.height(); ++y) {
    const unsigned char* s = source + static_cast<std::ptrdiff_t>(y) * sourceStep;
    QRgb* t = reinterpret_cast<QRgb*>(target.scanLine(y));
    for (int x = 0; x < width; ++x, s += sourceBytes) {
      t[x] = pixel(s);
    }
  }
}

QImage rgb32(unsigned int width, unsigned int height) {
  if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX) {
    return QImage();
  }
  // A QImage that cannot be allocated is null.
  return QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
}

QImage fromBgrBytes(const unsigned char* first, int step, int bytesPerPixel, unsigned int width,
                    unsigned int height) {
  QImage result = rgb32(width, height);
  if (result.isNull()) {
    return result;
  }
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  if (bytesPerPixel == 3) {
    // An opaque RGB32 pixel is the bytes B, G, R, 0xFF in memory here, so a BGR pixel becomes a
    // display pixel by reading four bytes from it and setting the top one: one load, one OR and
    // one store per pixel (a camera frame per refresh). The row's last pixel is read byte by byte,
    // so no read goes past the row.
    const int columns = result.width();
    for (int y = 0; y < result.height(); ++y) {
      const unsigned char* s = first + static_cast<std::ptrdiff_t>(y) * step;
      QRgb* t = reinterpret_cast<QRgb*>(result.scanLine(y));
      int x = 0;
      for (; x + 1 < columns; ++x, s += 3) {
        std::uint32_t bgrx;
        std::memcpy(&bgrx, s, sizeof bgrx);
        t[x] = opaque | bgrx;
      }
      t[x] = opaque | qRgb(s[2], s[1], s[0]);
    }
    return result;
  }
#endif
  eachPixel(first, step, bytesPerPixel, result,
            [](const unsigned char* s) { return opaque | qRgb(s[2], s[1], s[0]); });
  return result;
}

} // namespace

QStringList convert(const core::StringList& list) {
  QStringList result;
  result.reserve(list.size());
  for (const std::string& text : list) {
    result << QString::fromStdString(text);
  }
  return result;
}

core::StringList convert(const QStringList& list) {
  core::StringList result;
  for (const QString& text : list) {
    result.append(text.toStdString());
  }
  return result;
}

QImage convert(const ci::Image& image, bool toBGR) {
  if (image.isNull()) {
    return QImage();
  }
  const ci::ImageInfo& info = image.info();
  if (info.width == 0 || info.height == 0 || info.bytesPerChannel != 1) {
    return QImage();
  }
  try {
    if (!info.pixelHoldsFormat()) {
      return QImage();
    }
  } catch (const core::Exception&) {
    return QImage(); // channel fields set by hand out of range
  }
  if (info.format == ci::BGRA) {
    return fromBgrBytes(image.constData(), image.step(), info.channels, info.width, info.height);
  }
  if (toBGR) {
    const ci::Image bgr = cv::convert(image, ci::BGR);
    if (bgr.isNull()) {
      return QImage();
    }
    return fromBgrBytes(bgr.constData(), bgr.step(), 3, bgr.info().width, bgr.info().height);
  }
  QImage result = rgb32(info.width, info.height);
  if (result.isNull()) {
    return result;
  }
  if (info.format == ci::Gray) {
    eachPixel(image.constData(), image.step(), info.channels, result,
              [](const unsigned char* s) { return opaque | qRgb(s[0], s[0], s[0]); });
  } else {
    if (info.channels < 3) {
      return QImage();
    }
    eachPixel(image.constData(), image.step(), info.channels, result,
              [](const unsigned char* s) { return opaque | qRgb(s[0], s[1], s[2]); });
  }
  return result;
}

ci::Image convert(const QImage& image) {
  if (image.isNull() || image.width() == 0 || image.height() == 0) {
    return ci::Image();
  }
  const QImage source =
      image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  if (source.isNull()) {
    return ci::Image();
  }
  ci::Image result;
  try {
    result = ci::Image(ci::ImageInfo(source.width(), source.height(), ci::BGR));
  } catch (const core::Exception&) {
    return ci::Image();
  }
  unsigned char* target = result.data();
  const int step = result.step();
  for (int y = 0; y < source.height(); ++y) {
    const QRgb* s = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    unsigned char* t = target + static_cast<std::ptrdiff_t>(y) * step;
    for (int x = 0; x < source.width(); ++x, t += 3) {
      t[0] = static_cast<unsigned char>(qBlue(s[x]));
      t[1] = static_cast<unsigned char>(qGreen(s[x]));
      t[2] = static_cast<unsigned char>(qRed(s[x]));
    }
  }
  return result;
}

QColor convert(const core::Color& color) { return QColor(static_cast<QRgb>(color.argb())); }

core::Color convert(const QColor& color) { return core::Color(color.rgba()); }

} // namespace qt
} // namespace tyk
