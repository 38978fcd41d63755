#ifndef TYK_CV_PIXEL_FRAME_H
#define TYK_CV_PIXEL_FRAME_H

#include <cstddef>
#include <new>
#include <string>

#include <opencv2/core.hpp>

#include "tyk/core/Roi.h"
#include "tyk/core/image/Image.h"

namespace tyk {
namespace cv {
namespace pixel {

/// How the library meets core images: OpenCV matrix headers laid over their
/// pixels (no copy), result images built over a region of interest, and the
/// one-line failure report on the core log.
///
/// A header made here has the image's own row step (rows are padded to four
/// bytes by the core) and one 8-bit element per channel. Headers over a
/// `const` image are for reading only; headers for writing come from the
/// non-const image access, so that an image whose pixels are shared gets its
/// own before it is written.

/// True when the image has pixels the layer can read: one byte per channel
/// and exactly the channel count of its format. Images whose ImageInfo was
/// set by hand otherwise are refused by every operation, so that no loop
/// walks past the pixels.
bool isWellFormed(const core::image::Image& image);

/// Read-only header over a rectangle of the image; the rectangle must lie in
/// the image, which isWellFormed and the core's ROI clipping ensure. Empty for
/// an empty rectangle.
::cv::Mat view(const core::image::Image& image, const core::Roi& rect);

/// Read-only header over the image's region of interest.
::cv::Mat roiView(const core::image::Image& image);

/// Writable header over all pixels of the image.
::cv::Mat writableView(core::image::Image& image);

/// A new image with the format, channels and bytes per channel of info and
/// the given size, its pixels zeroed; a null image when the size is empty.
core::image::Image createImage(const core::image::ImageInfo& info, unsigned int width, unsigned int height);

/// The most bytes a work buffer of the library may take (2^31 - 1 unless set
/// otherwise); larger requests are refused as a failed allocation. Lowering it
/// lets a test provoke the out-of-memory paths.
std::size_t workBufferLimit();
void setWorkBufferLimit(std::size_t bytes);

/// Writes one line on the core log: the text, then '\n'. Newlines inside the
/// text become blanks, so a message never spans two lines.
void logLine(const std::string& text);

/// Runs an image operation; an OpenCV error or a failed allocation becomes one
/// log line ("<where>: <reason>") and a null image, so that neither leaves the
/// library.
template <class F> core::image::Image guarded(const char* where, F operation) {
  try {
    return operation();
  } catch (const ::cv::Exception& e) {
    logLine(std::string(where) + ": " + e.err);
  } catch (const std::bad_alloc&) {
    logLine(std::string(where) + ": out of memory");
  }
  return core::image::Image();
}

} // namespace pixel
} // namespace cv
} // namespace tyk

#endif
