#ifndef TYK_CV_SEGMENTER_H
#define TYK_CV_SEGMENTER_H

#include <cstdint>
#include <string>
#include <vector>

#include "tyk/core/Color.h"
#include "tyk/core/Point.h"
#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"
#include "tyk/cv/SegmentList.h"

namespace tyk {
namespace cv {

/// Finds the largest 4-connected region of each of up to 32 colour classes in
/// a three-channel image. Each pixel is classified by three lookups and two
/// ANDs (the lowest class wins); pixels are grouped into horizontal runs, runs
/// shorter than minRunLength are dropped, and runs of one class that share a
/// column with a run of the row above are joined (union-find over runs).
/// The result is the ROI of the image with a core segment list of exactly
/// one entry per class attached. One thread at a time per instance.
class Segmenter {
public:
  /// One horizontal run of equally classified pixels.
  struct rlCell {
    /// -1 for the root of a region, else a run of smaller index in the same
    /// region; the region label after labelling.
    std::int32_t parent;
    std::uint16_t count;
    std::uint8_t segment;
    core::Point start;
  };

  /// Most regions labelled per image; runs of later regions are left out.
  static const int MaxRegions = 2000;
  /// Widest image: run lengths are held in 16 bits.
  static const int MaxWidth = 65535;

  Segmenter();
  ~Segmenter();

  /// Builds the lookup tables from the first 32 segments of the list. An
  /// empty list clears the tables and keeps the stored colours and names.
  void setColorSegments(const SegmentList& segments);
  void resetColorSegments();
  /// One segment per active class, with its name and mean colour only.
  SegmentList createSegmentList() const;
  /// Makes the run arrays for images of that size and sets minRunLength (4
  /// for widths above 349, else 2).
  void setupSegmentation(int width, int height);

  /// The image's ROI with the segment list overlay: per class in order, its
  /// largest region (the first found on equal counts), or an empty segment
  /// with the class's colour and name. Classes with the same mean colour get
  /// the region of the first of them. Null for a null image, one without 3
  /// channels, an empty ROI or one wider than MaxWidth (logged).
  core::image::Image doSegmentation(const core::image::Image& image);

private:
  Segmenter(const Segmenter&) = delete;
  Segmenter& operator=(const Segmenter&) = delete;

  /// Ends a run of count pixels starting at (column, row): short runs are
  /// dropped, others joined with the runs of the row above (previous) that
  /// share a column and recorded in current.
  void flushCurrentCell(int column, int row, unsigned count, unsigned segment, const std::int32_t* previous,
                        std::int32_t* current);
  /// Joins the regions of runs a and b: the root of larger index is hung
  /// below the other, so every parent keeps a smaller index than its child.
  void connectCells(std::int32_t a, std::int32_t b);
  std::int32_t root(std::int32_t run);
  core::image::Image segment(core::image::Image copy);

  std::vector<rlCell> cells;
  /// Two rows of column entries: the previous row's kept run per column (or
  /// -1) and the current row's, exchanged after every row.
  std::vector<std::int32_t> lineIndex;
  unsigned minRunLength;
  unsigned segmentCount;
  std::uint32_t lookup[256][3];
  core::Vector<core::Color> colors;
  core::Vector<std::string> names;
  int width;
  int height;
  std::int32_t kept;
};

} // namespace cv
} // namespace tyk

#endif
