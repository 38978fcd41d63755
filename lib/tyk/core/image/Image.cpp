/*
 * Implements images as handles on a shared record that in turn shares its pixel buffer, giving two
 * levels of copy-on-write. Changes to lines, circles, points, segments, region or custom data go
 * through writable(), which detaches the record; pixel writes go through writablePixels(), which
 * also copies the buffer when others hold it. Const access reads the record in place. An image is
 * null when it has no buffer, as happens when its byte count is 0.
 */
#include "tyk/core/image/Image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "tyk/core/Exception.h"
#include "tyk/core/image/ImageImpl.h"

namespace tyk {
namespace core {
namespace image {

namespace {

const std::uint64_t MaxBytes = static_cast<std::uint64_t>(std::numeric_limits<int>::max());

// Intersects the region with the image, in 64 bits so that offset plus size cannot overflow. At
// image width 640, an x offset of -10 with width 100 gives x0 = 0 and x1 = 90, so width 90; a
// region wholly outside becomes empty.
Roi clip(const Roi& roi, const ImageInfo& info) {
  const std::int64_t width = info.width;
  const std::int64_t height = info.height;
  const std::int64_t x0 = std::min(std::max<std::int64_t>(roi.offset().x(), 0), width);
  const std::int64_t y0 = std::min(std::max<std::int64_t>(roi.offset().y(), 0), height);
  const std::int64_t x1 =
      std::min(std::max<std::int64_t>(std::int64_t(roi.offset().x()) + roi.size().width(), 0), width);
  const std::int64_t y1 =
      std::min(std::max<std::int64_t>(std::int64_t(roi.offset().y()) + roi.size().height(), 0), height);
  Point offset = roi.offset();
  offset.setX(static_cast<int>(x0));
  offset.setY(static_cast<int>(y0));
  const Size size(static_cast<unsigned int>(std::max<std::int64_t>(x1 - x0, 0)),
                  static_cast<unsigned int>(std::max<std::int64_t>(y1 - y0, 0)));
  return Roi(offset, size);
}

unsigned char* pixelAt(const ImageImpl& d, int x, int y) {
  return d.pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(d.step) +
         static_cast<std::size_t>(x) * static_cast<std::size_t>(d.info.bytesPerPixel());
}

} // namespace

Image::Image() : _d(new ImageImpl()) {}

Image::Image(const ImageInfo& info) : _d(new ImageImpl()) {
  ImageImpl& d = *_d.d;
  d.info = info;
  const std::uint64_t rowBytes = info.rowBytes();
  // Rounds each row up to a multiple of 4 bytes: 3 pixels of 3 bytes take 9 bytes and get a step
  // of 12.
  const std::uint64_t step = (rowBytes + 3u) & ~std::uint64_t(3u);
  // Testing step first bounds the product below it to 2^31 times 2^32, which fits in 64 bits.
  if (step > MaxBytes || (info.height > 0 && step * info.height > MaxBytes)) {
    throw Exception("Image: " + std::to_string(info.width) + " x " + std::to_string(info.height) + " " +
                    friendlyName(info.format) + " pixels exceed 2^31 - 1 bytes");
  }
  d.step = static_cast<int>(step);
  const std::size_t bytes = static_cast<std::size_t>(step * info.height);
  if (bytes > 0) {
    // The trailing () zeroes the pixels, and the array deleter is needed because the pointer's
    // default would be a plain delete.
    d.pixels.reset(new unsigned char[bytes](), std::default_delete<unsigned char[]>());
  }
  d.roi = Roi(Point(0, 0), Size(info.width, info.height));
}

Image::Image(const Image& other) : _d(other._d) {}

Image& Image::operator=(const Image& other) {
  _d = other._d;
  return *this;
}

Image::~Image() {}

// Call this before taking references into the record, since detaching may replace it.
ImageImpl& Image::writable() {
  _d.detach();
  return *_d.d;
}

unsigned char* Image::writablePixels() {
  // The detach has to come before the use count is read: while two images share one record, the
  // buffer has a single owner and would look unshared.
  ImageImpl& d = writable();
  // The record is this image's own now; its pixels may still be shared with
  // other images, variants, ring buffers or histories, which must not see the write.
  if (d.pixels && d.pixels.use_count() > 1) {
    const std::size_t bytes = static_cast<std::size_t>(d.step) * static_cast<std::size_t>(d.info.height);
    std::shared_ptr<unsigned char> own(new unsigned char[bytes], std::default_delete<unsigned char[]>());
    std::memcpy(own.get(), d.pixels.get(), bytes);
    d.pixels = std::move(own);
  }
  return d.pixels.get();
}

bool Image::isNull() const { return !_d.d->pixels; }
const ImageInfo& Image::info() const { return _d.d->info; }
int Image::step() const { return _d.d->step; }

// A pointer kept from an earlier call does not detach again: once the image has been copied, call
// data() anew before writing.
unsigned char* Image::data() { return writablePixels(); }
const unsigned char* Image::constData() const { return _d.d->pixels.get(); }
char* Image::data_s() { return reinterpret_cast<char*>(writablePixels()); }
const char* Image::constData_s() const { return reinterpret_cast<const char*>(_d.d->pixels.get()); }

Color Image::pixel(int x, int y) const {
  const ImageImpl& d = *_d.d;
  if (!d.pixels || x < 0 || y < 0 || static_cast<unsigned int>(x) >= d.info.width ||
      static_cast<unsigned int>(y) >= d.info.height) {
    return Color();
  }
  if (!d.info.pixelHoldsFormat()) {
    return Color();
  }
  const unsigned char* p = pixelAt(d, x, y);
  std::uint32_t a = 0xFF, r = 0, g = 0, b = 0;
  switch (d.info.format) {
  case Gray:
    r = g = b = p[0];
    break;
  case BGR:
    b = p[0];
    g = p[1];
    r = p[2];
    break;
  case BGRA:
    b = p[0];
    g = p[1];
    r = p[2];
    a = p[3];
    break;
  // These formats pass their channels through unconverted, so for HSV the red component holds the
  // hue.
  case RGB:
  case ThreeChannel:
  case HSV:
  case YCbCr:
  case HLS:
    r = p[0];
    g = p[1];
    b = p[2];
    break;
  case None:
    return Color();
  }
  // Alpha goes into the top byte: a gray value of 16 gives 0xFF101010.
  return Color((a << 24) | (r << 16) | (g << 8) | b);
}

// Detaches even if the caller only reads; customDataConst() does not.
Image::CustomData& Image::customData() { return writable().customData; }
const Image::CustomData& Image::customDataConst() const { return _d.d->customData; }

Roi getRoi(const Image& image, const unsigned char** firstPixel) {
  const ImageImpl& d = *image._d.d;
  // A clipped empty region may start at the image's far border, where no pixel exists, so it
  // yields null.
  if (firstPixel) {
    *firstPixel =
        (d.pixels && !d.roi.isEmpty()) ? pixelAt(d, d.roi.offset().x(), d.roi.offset().y()) : nullptr;
  }
  return d.roi;
}

Roi getRoi(Image& image, unsigned char** firstPixel) {
  if (firstPixel) {
    // Must run before the address is taken, which would otherwise point into a buffer still shared
    // with other images.
    image.writablePixels();
  }
  const unsigned char* first = nullptr;
  const Roi roi = getRoi(static_cast<const Image&>(image), &first);
  if (firstPixel) {
    *firstPixel = const_cast<unsigned char*>(first);
  }
  return roi;
}

void setRoi(Image& image, const Roi& roi) {
  ImageImpl& d = image.writable();
  d.roi = clip(roi, d.info);
}

void addLine(Image& image, const Line& line) { image.writable().lines.append(line); }
Vector<Line> getLines(const Image& image) { return image._d.d->lines; }
void clearLines(Image& image) { image.writable().lines.clear(); }

void addCircle(Image& image, const Circle& circle) { image.writable().circles.append(circle); }
Vector<Circle> getCircles(const Image& image) { return image._d.d->circles; }
Vector<Circle> getCircles(const Image& image, bool* ok) {
  const Vector<Circle>& circles = image._d.d->circles;
  if (ok) {
    *ok = !circles.isEmpty();
  }
  return circles;
}
void clearCircles(Image& image) { image.writable().circles.clear(); }

// The reference leads into this image's record. Copying the image shares that record again, so
// fetch a new reference before further writes.
Vector<Point>& getPoints(Image& image) { return image.writable().points; }
Vector<Point> getPoints(const Image& image) { return image._d.d->points; }

SegmentList getSegmentList(const Image& image) { return image._d.d->segments; }
void setSegmentList(Image& image, const SegmentList& segments) { image.writable().segments = segments; }

} // namespace image
} // namespace core
} // namespace tyk
