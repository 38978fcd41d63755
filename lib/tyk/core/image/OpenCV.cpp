#include "tyk/core/image/OpenCV.h"

#include <opencv2/core/core_c.h>

#include "tyk/core/Exception.h"

namespace tyk {
namespace core {
namespace image {

OpenCV::OpenCV(const Image& image) : _header(nullptr) {
  const ImageInfo& info = image.info();
  // OpenCV accepts 1 to 4 channels; anything else is an image without pixels.
  if (image.isNull() || info.channels < 1 || info.channels > 4) {
    throw Exception("OpenCV view: the image has no pixels");
  }
  _header = cvCreateImageHeader(cvSize(static_cast<int>(info.width), static_cast<int>(info.height)),
                                IPL_DEPTH_8U, info.channels);
  _header->imageSize = static_cast<int>(info.height) * image.step();
  _header->widthStep = image.step();
  // The header never writes through these; OpenCV's C structure has no const pointers.
  char* pixels = const_cast<char*>(image.constData_s());
  _header->imageData = pixels;
  _header->imageDataOrigin = pixels;
}

OpenCV::~OpenCV() { cvReleaseImageHeader(&_header); }

} // namespace image
} // namespace core
} // namespace tyk
