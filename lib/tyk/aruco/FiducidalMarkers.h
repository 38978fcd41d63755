#ifndef TYK_ARUCO_FIDUCIDALMARKERS_H
#define TYK_ARUCO_FIDUCIDALMARKERS_H

#include <opencv2/core.hpp>

namespace aruco {

/// Printable images of the markers that MarkerDetector finds.
class FiducidalMarkers {
public:
  /// The marker of an id (0 to 1023) as an 8-bit grey image of size x size pixels: a black
  /// border one seventh of the side wide around the 5 x 5 code. With writeIdWaterMark the id is
  /// written small, in grey, inside the black border at the bottom left, where the detector does
  /// not read it. Throws cv::Exception for an id outside the dictionary or a size below 7.
  static cv::Mat createMarkerImage(int id, int size, bool writeIdWaterMark = true);
};

} // namespace aruco

#endif
