#ifndef TYK_CORE_IMAGE_IMAGE_H
#define TYK_CORE_IMAGE_IMAGE_H

#include <string>

#include "tyk/core/Circle.h"
#include "tyk/core/Color.h"
#include "tyk/core/Line.h"
#include "tyk/core/Map.h"
#include "tyk/core/Point.h"
#include "tyk/core/Roi.h"
#include "tyk/core/SharedBase.h"
#include "tyk/core/Vector.h"
#include "tyk/core/image/ImageInfo.h"
#include "tyk/core/image/SegmentList.h"
#include "tyk/core/variant/Variant.h"

namespace tyk {
namespace core {
namespace image {

class ImageImpl;

/// An image: pixels of the size and format of its ImageInfo, with a region of
/// interest, overlays (lines, circles, points, segments) and named custom data.
///
/// Copies share everything until one of them writes: the first write access
/// (data, data_s, getRoi with a pixel pointer, a Painter, a change of the
/// region of interest, the overlays or the custom data) gives the writer its
/// own copy of what it changes, so an image held by a variant, a ring buffer
/// or a history never changes. Reading copies nothing. Rows start on 4-byte
/// boundaries.
class Image {
public:
  typedef Map<std::string, variant::Variant> CustomData;

  /// A null image: no pixels, format None.
  Image();
  /// Zeroed pixels of the size and format of info; the region of interest is
  /// the whole image. Throws tyk::core::Exception when a row or the whole
  /// image would exceed 2^31 - 1 bytes, or when channels or bytes per channel
  /// are out of range (ImageInfo::bytesPerPixel).
  explicit Image(const ImageInfo& info);
  Image(const Image& other);
  Image& operator=(const Image& other);
  ~Image();

  /// True when the image has no pixels.
  bool isNull() const;
  const ImageInfo& info() const;
  /// Bytes per row.
  int step() const;

  /// The first row; null for a null image. The non-const forms first give
  /// this image its own pixels when they are shared; the pointer stays valid
  /// for writing until the image is next copied, assigned or destroyed.
  unsigned char* data();
  const unsigned char* constData() const;
  char* data_s();
  const char* constData_s() const;

  /// The colour at (x, y): formats without alpha read as opaque, and the
  /// channels of HSV, YCbCr, HLS and ThreeChannel come as red, green and blue.
  /// Outside the image, or when the info gives a pixel fewer bytes than its
  /// format has channels, it gives Color(), all four channels 0.
  Color pixel(int x, int y) const;

  /// Named values attached to the image, as "calib_camera_matrix".
  CustomData& customData();
  const CustomData& customDataConst() const;

private:
  friend Roi getRoi(const Image& image, const unsigned char** firstPixel);
  friend Roi getRoi(Image& image, unsigned char** firstPixel);
  friend void setRoi(Image& image, const Roi& roi);
  friend void addLine(Image& image, const Line& line);
  friend Vector<Line> getLines(const Image& image);
  friend void clearLines(Image& image);
  friend void addCircle(Image& image, const Circle& circle);
  friend Vector<Circle> getCircles(const Image& image);
  friend Vector<Circle> getCircles(const Image& image, bool* ok);
  friend void clearCircles(Image& image);
  friend Vector<Point>& getPoints(Image& image);
  friend Vector<Point> getPoints(const Image& image);
  friend SegmentList getSegmentList(const Image& image);
  friend void setSegmentList(Image& image, const SegmentList& segments);

  ImageImpl& writable();
  unsigned char* writablePixels();

  SharedBase<ImageImpl> _d;
};

/// The region of interest, and in firstPixel (when not null) its top-left
/// pixel, or null when the region is empty. The non-const form gives the
/// image its own pixels first, as Image::data does.
Roi getRoi(const Image& image, const unsigned char** firstPixel = nullptr);
Roi getRoi(Image& image, unsigned char** firstPixel);
/// Sets the region of interest, clipped to the image.
void setRoi(Image& image, const Roi& roi);

void addLine(Image& image, const Line& line);
Vector<Line> getLines(const Image& image);
void clearLines(Image& image);
void addCircle(Image& image, const Circle& circle);
Vector<Circle> getCircles(const Image& image);
/// The circle overlay, and in *ok (when not null) whether the image carries one: true exactly
/// when the overlay holds at least one circle.
Vector<Circle> getCircles(const Image& image, bool* ok);
void clearCircles(Image& image);
/// The point overlay, to read and to append to. The reference stays valid
/// until the image is copied, assigned or destroyed.
Vector<Point>& getPoints(Image& image);
Vector<Point> getPoints(const Image& image);
SegmentList getSegmentList(const Image& image);
void setSegmentList(Image& image, const SegmentList& segments);

} // namespace image
} // namespace core
} // namespace tyk

#endif
