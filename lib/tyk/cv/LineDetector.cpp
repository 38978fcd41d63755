/*
 * Locates a line by finding the strongest edge in each row of a band and checking that the columns
 * agree. findLine converts to Gray, filters, thresholds, collects one column per row and takes
 * their median. The setters only store values, which findLine combines with the image height on
 * each call.
 */
#include "tyk/cv/LineDetector.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tyk/cv/Convert.h"
#include "tyk/cv/Thresholds.h"
#include "tyk/cv/filter/Filtering.h"

namespace tyk {
namespace cv {

using core::image::Image;

LineDetector::LineDetector() : _threshold(0), _searchStart(20), _searchHeight(20) {}

// The limit also keeps the later cast to int in range.
void LineDetector::setThreshold(unsigned int threshold) { _threshold = std::min(threshold, 255u); }

void LineDetector::setSearchStart(unsigned int rows) { _searchStart = rows; }

void LineDetector::setSearchHeight(unsigned int rows) { _searchHeight = rows; }

Image LineDetector::findLine(const Image& image, Dir direction, core::Point* point) const {
  // Stored in *point before any work, so each early return below reports that no line was found.
  core::Point none(-1, -1);
  if (point) {
    *point = none;
  }
  if (image.isNull()) {
    return image;
  }
  const Image gray = convert(image, core::image::Gray);
  const Image filtered =
      direction == 0 ? filter::sobelVert3x3(gray, true) : filter::sobelHoriz3x3(gray, true);
  Image edges = thresholdLT(filtered, int(_threshold), 0);
  if (edges.isNull()) {
    return edges;
  }
  // Unsigned on purpose: both tests below catch a subtraction that wrapped.
  const unsigned int h = edges.info().height;
  const unsigned int w = edges.info().width;
  const unsigned int bottom = h - _searchStart;
  const unsigned int top = bottom - _searchHeight;
  // With searchStart 20 and searchHeight 20, height 480 gives rows 440 to 459. Height 30 gives
  // bottom 10 and a wrapped, huge top, caught by the first test; height 10 wraps both, caught by
  // top < h.
  if (bottom <= top || !(top < h && bottom != 0 && bottom <= h)) {
    return edges;
  }
  core::image::addLine(edges, core::Line(0, int(top), int(w), int(top)));
  core::image::addLine(edges, core::Line(0, int(bottom), int(w), int(bottom)));
  std::vector<int> columns;
  for (unsigned int y = top; y < bottom; ++y) {
    const unsigned char* row = edges.constData() + std::size_t(y) * std::size_t(edges.step());
    // max_element gives the first of equal maxima: the left-most column.
    const unsigned char* strongest = std::max_element(row, row + w);
    if (*strongest > 0) {
      columns.push_back(int(strongest - row));
    }
  }
  const std::size_t count = columns.size();
  // A band of 20 rows needs at least 11 columns. A band of one row can never give a line, because
  // two columns are required.
  if (count < 2 || count <= _searchHeight / 2) {
    return edges;
  }
  std::sort(columns.begin(), columns.end());
  const int median = columns[count / 2];
  long long deviation = 0;
  for (int c : columns) {
    deviation += std::llabs(static_cast<long long>(c) - median);
  }
  // The median limits the pull of stray rows. Columns 100, 102, 104 and 300 have median 104 and
  // deviations adding up to 202; 202 / 4 truncates to 50, which still passes.
  if (deviation / static_cast<long long>(count) > 50) {
    return edges;
  }
  const int y = int((top + bottom) / 2);
  if (point) {
    *point = core::Point(median, y);
  }
  core::image::addLine(edges, core::Line(median - 10, y, median + 10, y));
  core::image::addLine(edges, core::Line(median, y - 10, median, y + 10));
  return edges;
}

} // namespace cv
} // namespace tyk
