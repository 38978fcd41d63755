/*
 * Finds edges in the region of a one-channel image by laying OpenCV C headers over the source
 * pixels and over a new image of the region's size, so that cvCanny writes straight into the
 * result.
 */
#include "tyk/cv/Canny.h"

#include <opencv2/core/core_c.h>
#include <opencv2/imgproc/imgproc_c.h>

#include "tyk/cv/pixel/Frame.h"

namespace tyk {
namespace cv {

using core::image::Image;

Image canny(const Image& image, unsigned int low, unsigned int high) {
  if (!pixel::isWellFormed(image) || image.info().channels != 1) {
    pixel::logLine("tyk::cv::canny works only on single channel images");
    return Image();
  }
  return pixel::guarded("tyk::cv::canny", [&] {
    const unsigned char* first = nullptr;
    const core::Roi roi = core::image::getRoi(image, &first);
    Image result = pixel::createImage(image.info(), roi.size().width(), roi.size().height());
    if (result.isNull()) {
      return result;
    }
    const CvSize size = cvSize(int(roi.size().width()), int(roi.size().height()));
    // Both headers take the region's size, as cvCanny needs equal sizes; each keeps its own
    // image's step, so a narrow region still finds its next row.
    IplImage source;
    IplImage edges;
    cvInitImageHeader(&source, size, IPL_DEPTH_8U, 1);
    cvInitImageHeader(&edges, size, IPL_DEPTH_8U, 1);
    // Headers over the pixels, without copying; the source is only read.
    cvSetData(&source, const_cast<unsigned char*>(first), image.step());
    cvSetData(&edges, result.data(), result.step());
    cvCanny(&source, &edges, double(low), double(high), 3);
    return result;
  });
}

} // namespace cv
} // namespace tyk
