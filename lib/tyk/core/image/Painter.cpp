/*
 * Writes colours straight into an image's bytes. The painting methods get the first row from
 * target, which gives null when nothing can be painted, then step by row step and pixel size and
 * leave the channel order to put. The image is held by pointer and its info read again at each
 * call, so nothing about its layout is cached between calls.
 */
#include "tyk/core/image/Painter.h"

#include <algorithm>
#include <cstdint>

namespace tyk {
namespace core {
namespace image {

Painter::Painter(Image& image) : _image(&image), _penColor(Color::white), _penWidth(1) {}

void Painter::put(unsigned char* p, const Color& c) const {
  switch (_image->info().format) {
  case Gray:
    // The weights add up to 1000 and the 500 rounds to nearest: pure red gives (76245 + 500) /
    // 1000 = 76, white exactly 255.
    p[0] = static_cast<unsigned char>((299u * c.r() + 587u * c.g() + 114u * c.b() + 500u) / 1000u);
    break;
  case BGR:
    p[0] = c.b();
    p[1] = c.g();
    p[2] = c.r();
    break;
  case BGRA:
    p[0] = c.b();
    p[1] = c.g();
    p[2] = c.r();
    p[3] = c.a();
    break;
  case RGB:
  case ThreeChannel:
  case HSV:
  case YCbCr:
  case HLS:
    p[0] = c.r();
    p[1] = c.g();
    p[2] = c.b();
    break;
  case None:
    break;
  }
}

unsigned char* Painter::target() {
  // These checks only read, so an image that cannot be painted goes on sharing its pixels.
  if (!_image->constData() || !_image->info().pixelHoldsFormat()) {
    return nullptr;
  }
  return _image->data();
}

void Painter::fill(const Color& color) {
  unsigned char* row = target();
  if (!row) {
    return;
  }
  const ImageInfo& info = _image->info();
  const int pixelBytes = info.bytesPerPixel();
  for (unsigned int y = 0; y < info.height; ++y, row += _image->step()) {
    unsigned char* p = row;
    for (unsigned int x = 0; x < info.width; ++x, p += pixelBytes) {
      put(p, color);
    }
  }
}

void Painter::setPen(const Color& color, int width) {
  _penColor = color;
  _penWidth = std::max(width, 1);
}

void Painter::drawPoint(int x, int y, const Color& color) {
  unsigned char* data = target();
  if (!data) {
    return;
  }
  // Color::null is the all-zero colour, so drawPoint cannot paint transparent black; fill can.
  const Color c = color == Color::null ? _penColor : color;
  const ImageInfo& info = _image->info();
  // An even width reaches one pixel further right and down: width 4 at x = 10 covers 9 to 12. In
  // 64 bits, coordinates near the int limits do not overflow.
  const std::int64_t half = (_penWidth - 1) / 2;
  const std::int64_t x0 = std::max<std::int64_t>(std::int64_t(x) - half, 0);
  const std::int64_t y0 = std::max<std::int64_t>(std::int64_t(y) - half, 0);
  const std::int64_t x1 = std::min<std::int64_t>(std::int64_t(x) - half + _penWidth, info.width);
  const std::int64_t y1 = std::min<std::int64_t>(std::int64_t(y) - half + _penWidth, info.height);
  const std::size_t pixelBytes = static_cast<std::size_t>(info.bytesPerPixel());
  for (std::int64_t py = y0; py < y1; ++py) {
    for (std::int64_t px = x0; px < x1; ++px) {
      put(data + static_cast<std::size_t>(py) * static_cast<std::size_t>(_image->step()) +
              static_cast<std::size_t>(px) * pixelBytes,
          c);
    }
  }
}

} // namespace image
} // namespace core
} // namespace tyk
