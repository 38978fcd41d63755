#include "tyk/aruco/FiducidalMarkers.h"

#include <string>

#include <opencv2/aruco.hpp>
#include <opencv2/imgproc.hpp>

namespace aruco {

cv::Mat FiducidalMarkers::createMarkerImage(int id, int size, bool writeIdWaterMark) {
  if (id < 0 || id > 1023) {
    throw cv::Exception(cv::Error::StsOutOfRange,
                        "marker image: id " + std::to_string(id) + " is not 0 to 1023",
                        "aruco::FiducidalMarkers::createMarkerImage", __FILE__, __LINE__);
  }
  if (size < 7 || size > 8192) {
    throw cv::Exception(cv::Error::StsOutOfRange,
                        "marker image: size " + std::to_string(size) + " is not 7 to 8192",
                        "aruco::FiducidalMarkers::createMarkerImage", __FILE__, __LINE__);
  }
  static const cv::Ptr<cv::aruco::Dictionary> dictionary =
      cv::aruco::getPredefinedDictionary(cv::aruco::DICT_ARUCO_ORIGINAL);
  cv::Mat image;
  dictionary->drawMarker(id, size, image, 1);
  if (writeIdWaterMark) {
    // The text stays inside the bottom border cell, a third of its height, in mid grey: dark
    // enough for the border to read as black.
    const double cell = size / 7.0;
    const std::string text = std::to_string(id);
    const double scale = std::max(cell / 3.0, 1.0) / 22.0;
    const cv::Point origin(static_cast<int>(cell * 0.5), static_cast<int>(size - cell / 3.0));
    cv::putText(image, text, origin, cv::FONT_HERSHEY_SIMPLEX, scale, cv::Scalar(128), 1, cv::LINE_AA);
  }
  return image;
}

} // namespace aruco
