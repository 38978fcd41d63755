#ifndef TYK_CV_LINEDETECTOR_H
#define TYK_CV_LINEDETECTOR_H

#include "tyk/core/Point.h"
#include "tyk/core/image/Image.h"

namespace tyk {
namespace cv {

/// Finds where a line crosses a band of rows above the bottom of an image.
class LineDetector {
public:
  /// 0 looks for vertical edges (sobelVert3x3), any other value for
  /// horizontal ones (sobelHoriz3x3).
  typedef int Dir;

  /// Threshold 0, searchStart 20, searchHeight 20.
  LineDetector();

  /// Edge values below it are cleared; values above 255 are stored as 255.
  void setThreshold(unsigned int threshold);
  /// Distance of the band's lower edge from the image bottom, in rows.
  void setSearchStart(unsigned int rows);
  /// Band height in rows.
  void setSearchHeight(unsigned int rows);

  unsigned int threshold() const { return _threshold; }
  unsigned int searchStart() const { return _searchStart; }
  unsigned int searchHeight() const { return _searchHeight; }

  /// The ROI in Gray, Sobel-filtered in the direction with border
  /// replication and thresholded. The band is rows top .. bottom - 1 with
  /// bottom = height - searchStart and top = bottom - searchHeight; when it
  /// is empty or outside the image the edge image comes back as it is.
  /// Otherwise lines along top and bottom are added, and each band row's
  /// strongest edge column (the left-most of equal ones) is collected when
  /// its value is above 0. With more than searchHeight / 2 and at least 2
  /// columns, whose mean absolute deviation from their median (the element
  /// at count / 2 of the sorted list; integer division) is at most 50, the
  /// point becomes (median, (top + bottom) / 2) and a cross of two 20-pixel
  /// lines marks it. *point is (-1, -1) when no line is found; a null image
  /// comes back unchanged.
  core::image::Image findLine(const core::image::Image& image, Dir direction, core::Point* point) const;

private:
  unsigned int _threshold;
  unsigned int _searchStart;
  unsigned int _searchHeight;
};

} // namespace cv
} // namespace tyk

#endif
