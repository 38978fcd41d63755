#ifndef TYK_CORE_IMAGE_OPENCV_H
#define TYK_CORE_IMAGE_OPENCV_H

#include "tyk/core/image/Image.h"

struct _IplImage;
typedef struct _IplImage IplImage;

namespace tyk {
namespace core {
namespace image {

/// Lends an image's pixels to OpenCV's C interface without copying them. The
/// header is read once, at construction: the image must outlive the view and
/// must not be reassigned while the view is in use. For reading only.
class OpenCV {
public:
  /// Throws tyk::core::Exception for an image without pixels.
  explicit OpenCV(const Image& image);
  ~OpenCV();
  OpenCV(const OpenCV&) = delete;
  OpenCV& operator=(const OpenCV&) = delete;

  operator IplImage*() const { return _header; }

private:
  IplImage* _header;
};

} // namespace image
} // namespace core
} // namespace tyk

#endif
