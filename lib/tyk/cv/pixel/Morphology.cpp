#include "tyk/cv/pixel/Morphology.h"

#include <opencv2/imgproc.hpp>

namespace tyk {
namespace cv {
namespace pixel {

int windowFilter(WindowOperation operation, int channels, const unsigned char* src, int srcStep,
                 unsigned char* dst, int dstStep, IppiSize dstSize, IppiSize kernelSize, IppiPoint anchor) {
  if (dstSize.width <= 0 || dstSize.height <= 0 || kernelSize.width <= 0 || kernelSize.height <= 0 ||
      anchor.x < 0 || anchor.y < 0 || anchor.x >= kernelSize.width || anchor.y >= kernelSize.height || !src ||
      !dst) {
    return -2;
  }
  // A header over everything the windows read; the anchor positions are a
  // submatrix of it, so OpenCV takes the window pixels around them from the
  // source itself instead of inventing a border.
  const unsigned char* origin =
      src - std::ptrdiff_t(anchor.y) * srcStep - std::ptrdiff_t(anchor.x) * channels;
  const ::cv::Mat whole(dstSize.height + kernelSize.height - 1, dstSize.width + kernelSize.width - 1,
                        CV_8UC(channels), const_cast<unsigned char*>(origin), std::size_t(srcStep));
  const ::cv::Mat positions = whole(::cv::Rect(anchor.x, anchor.y, dstSize.width, dstSize.height));
  ::cv::Mat out(dstSize.height, dstSize.width, CV_8UC(channels), dst, std::size_t(dstStep));
  const ::cv::Mat kernel =
      ::cv::getStructuringElement(::cv::MORPH_RECT, ::cv::Size(kernelSize.width, kernelSize.height));
  const ::cv::Point at(anchor.x, anchor.y);
  const uchar* before = out.data;
  if (operation == minimum) {
    ::cv::erode(positions, out, kernel, at, 1, ::cv::BORDER_REPLICATE);
  } else {
    ::cv::dilate(positions, out, kernel, at, 1, ::cv::BORDER_REPLICATE);
  }
  require(out.data == before, "destination reallocated");
  return 0;
}

} // namespace pixel
} // namespace cv
} // namespace tyk
