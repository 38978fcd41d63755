/*
 * Turns the edge pixels of an image's ROI into line overlays on a copy of the image. transform
 * asks houghLineGetSize how much work memory it needs, enlarges the shared buffer if necessary,
 * lets houghLine fill the line buffer with (rho, theta) pairs and converts each pair to two end
 * points. Only setMaxLineCount allocates the line buffer, so it has to be called before transform.
 */
#include "tyk/cv/HoughTransformImpl.h"

#include <cmath>
#include <cstdlib>

#include "tyk/cv/pixel/Frame.h"

namespace tyk {
namespace cv {

using core::image::Image;

std::mutex HoughTransformImpl::_mutex;
void* HoughTransformImpl::_buffer = nullptr;
std::size_t HoughTransformImpl::_bufferSize = 0;
float* HoughTransformImpl::_lineBuffer = nullptr;
std::size_t HoughTransformImpl::_lineBufferSize = 0;

namespace {

/// Memory of the given bytes within the library's limit, or null.
void* allocate(std::size_t bytes) { return bytes <= pixel::workBufferLimit() ? std::malloc(bytes) : nullptr; }

void fail(const char* reason) {
  pixel::logLine(std::string("tyk::cv::HoughtTransform::transform: ") + reason);
}

} // namespace

HoughTransformImpl::HoughTransformImpl() : _delta{0.0f, 0.0f}, _maxLineCount(0), _threshold(0) {}

void HoughTransformImpl::setMaxLineCount(int n) {
  std::lock_guard<std::mutex> lock(_mutex);
  _maxLineCount = n;
  // The count is stored even when no memory is needed, as a larger buffer left by another instance
  // serves this one too.
  if (n <= 0 || _lineBufferSize >= std::size_t(n)) {
    return;
  }
  std::free(_lineBuffer);
  _lineBuffer = static_cast<float*>(allocate(std::size_t(n) * 2 * sizeof(float)));
  // A failed allocation records size 0, which makes transform refuse to run until a later call
  // gets the memory.
  _lineBufferSize = _lineBuffer ? std::size_t(n) : 0;
}

void HoughTransformImpl::setDelta(float rho, float theta) {
  _delta.rho = rho;
  _delta.theta = theta;
}

void HoughTransformImpl::setThreshold(int threshold) { _threshold = threshold; }

Image HoughTransformImpl::transform(const Image& image) {
  if (!pixel::isWellFormed(image) || image.info().channels != 1) {
    fail("only binary images accepted");
    return image;
  }
  const core::Roi roi = core::image::getRoi(image);
  std::lock_guard<std::mutex> lock(_mutex);
  std::size_t bytes = 0;
  if (!pixel::houghLineGetSize(int(roi.size().width()), int(roi.size().height()), _delta, _maxLineCount,
                               &bytes)) {
    fail("invalid arguments");
    return image;
  }
  if (bytes > _bufferSize) {
    // The old contents are not needed, so freeing first avoids holding both blocks at once.
    std::free(_buffer);
    _buffer = allocate(bytes);
    if (!_buffer) {
      _bufferSize = 0;
      fail("not enough memory");
      return image;
    }
    _bufferSize = bytes;
  }
  Image result = image;
  int count = 0;
  // Checked under the lock on each call, since any instance may have freed the shared line buffer
  // in the meantime.
  if (!_lineBuffer || _lineBufferSize < std::size_t(_maxLineCount) ||
      !pixel::houghLine(pixel::view(image, roi), _delta, _threshold, _lineBuffer, _maxLineCount, &count,
                        _buffer)) {
    fail("invalid arguments");
    return image;
  }
  for (int i = 0; i < count; ++i) {
    const float rho = _lineBuffer[2 * i];
    const float theta = _lineBuffer[2 * i + 1];
    const float a = std::cos(theta);
    const float b = std::sin(theta);
    const float x0 = a * rho;
    const float y0 = b * rho;
    // (x0, y0) is the line's point nearest the origin and (-b, a) its direction. With rho 50 and
    // theta 0 the overlay runs from (50, 1000) to (50, -1000), a vertical line at column 50.
    core::image::addLine(result, core::Line(core::Point(int(x0 - 1000.0f * b), int(y0 + 1000.0f * a)),
                                            core::Point(int(x0 + 1000.0f * b), int(y0 - 1000.0f * a))));
  }
  return result;
}

void HoughTransformImpl::freeBuffer() {
  std::lock_guard<std::mutex> lock(_mutex);
  std::free(_buffer);
  std::free(_lineBuffer);
  _buffer = nullptr;
  _lineBuffer = nullptr;
  _bufferSize = 0;
  _lineBufferSize = 0;
}

} // namespace cv
} // namespace tyk
