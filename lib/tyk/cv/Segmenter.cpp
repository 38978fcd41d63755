#include "tyk/cv/Segmenter.h"

#include <algorithm>
#include <cstring>

#include "tyk/core/Line.h"
#include "tyk/core/image/SegmentList.h"
#include "tyk/cv/ImageTools.h"
#include "tyk/cv/pixel/Frame.h"

namespace tyk {
namespace cv {

using core::image::Image;

namespace {

/// The class number of an unclassified pixel: one past the last class.
const unsigned NoSegment = 32;

/// Per region of one image: its pixels and the count-weighted sums of its
/// runs' midpoints.
struct Region {
  std::uint64_t count;
  std::uint64_t sumX;
  std::uint64_t sumY;
  unsigned segment;
};

/// The pixel's class: the lowest bit of its three lookup words, or NoSegment
/// when no class accepts it.
inline unsigned classify(const std::uint32_t* table, const unsigned char* p) {
  const std::uint32_t bits =
      table[unsigned(p[0]) * 3] & table[unsigned(p[1]) * 3 + 1] & table[unsigned(p[2]) * 3 + 2];
  return unsigned(__builtin_ctzll(std::uint64_t(bits) | (std::uint64_t(1) << NoSegment)));
}

} // namespace

Segmenter::Segmenter() : minRunLength(4), segmentCount(0), width(0), height(0), kept(0) {
  std::memset(lookup, 0, sizeof lookup);
}

Segmenter::~Segmenter() {}

void Segmenter::setColorSegments(const SegmentList& segments) {
  std::memset(lookup, 0, sizeof lookup);
  segmentCount = unsigned(std::min(segments.size(), 32));
  if (segmentCount == 0) {
    return;
  }
  colors = core::Vector<core::Color>(segmentCount);
  names = core::Vector<std::string>(segmentCount);
  unsigned i = 0;
  for (SegmentList::const_iterator it = segments.begin(); i < segmentCount; ++it, ++i) {
    const std::uint32_t mask = 1u << i;
    for (int c = 0; c < 3; ++c) {
      const bool everyValue = !it->channelUsed(c);
      const SegmentColorIndex& index = it->colorIndex(c);
      for (int v = 0; v < 256; ++v) {
        if (everyValue || index.at(std::uint8_t(v))) {
          lookup[v][c] |= mask;
        }
      }
    }
    colors[int(i)] = it->meanColor();
    names[int(i)] = it->name();
  }
}

void Segmenter::resetColorSegments() {
  segmentCount = 0;
  std::memset(lookup, 0, sizeof lookup);
}

SegmentList Segmenter::createSegmentList() const {
  SegmentList list;
  for (unsigned i = 0; i < segmentCount; ++i) {
    Segment segment;
    segment.setName(names.value(int(i)));
    segment.setMeanColor(colors.value(int(i)));
    list.append(segment);
  }
  return list;
}

void Segmenter::setupSegmentation(int w, int h) {
  cells.clear();
  cells.shrink_to_fit();
  lineIndex.clear();
  lineIndex.shrink_to_fit();
  width = std::max(w, 0);
  height = std::max(h, 0);
  minRunLength = width > 349 ? 4 : 2;
  // A kept run covers at least minRunLength pixels of its row.
  cells.resize(std::size_t(height) * (std::size_t(width) / minRunLength + 1));
  lineIndex.resize(std::size_t(width) * 2);
}

std::int32_t Segmenter::root(std::int32_t run) {
  std::int32_t r = run;
  while (cells[std::size_t(r)].parent >= 0) {
    r = cells[std::size_t(r)].parent;
  }
  // Path halving is not needed for correctness; pointing the walked runs at
  // the root keeps later walks short and parents below their children.
  while (cells[std::size_t(run)].parent >= 0 && cells[std::size_t(run)].parent != r) {
    const std::int32_t next = cells[std::size_t(run)].parent;
    cells[std::size_t(run)].parent = r;
    run = next;
  }
  return r;
}

void Segmenter::connectCells(std::int32_t a, std::int32_t b) {
  const std::int32_t ra = root(a);
  const std::int32_t rb = root(b);
  if (ra < rb) {
    cells[std::size_t(rb)].parent = ra;
  } else if (rb < ra) {
    cells[std::size_t(ra)].parent = rb;
  }
}

void Segmenter::flushCurrentCell(int column, int row, unsigned count, unsigned segment,
                                 const std::int32_t* previous, std::int32_t* current) {
  if (count < minRunLength) {
    return;
  }
  const std::int32_t index = kept;
  rlCell& cell = cells[std::size_t(index)];
  cell.parent = -1;
  cell.count = std::uint16_t(count);
  cell.segment = std::uint8_t(segment);
  cell.start = core::Point(column, row);
  for (unsigned j = 0; j < count;) {
    const std::int32_t u = previous[unsigned(column) + j];
    if (u < 0) {
      ++j;
      continue;
    }
    const rlCell& above = cells[std::size_t(u)];
    if (above.segment == segment) {
      connectCells(index, u);
    }
    j = unsigned(above.start.x() + int(above.count) - column);
  }
  std::fill(current + column, current + column + count, index);
  ++kept;
}

Image Segmenter::doSegmentation(const Image& image) {
  if (image.isNull() || image.info().channels != 3) {
    return Image();
  }
  if (!pixel::isWellFormed(image)) {
    return Image();
  }
  if (core::image::getRoi(image).size().width() > unsigned(MaxWidth)) {
    pixel::logLine("tyk::cv::Segmenter::doSegmentation: images wider than 65535 pixels are not supported");
    return Image();
  }
  return pixel::guarded("tyk::cv::Segmenter::doSegmentation", [&] { return segment(copyRoi(image)); });
}

Image Segmenter::segment(Image copy) {
  if (copy.isNull()) {
    return copy;
  }
  const int w = int(copy.info().width);
  const int h = int(copy.info().height);
  if (w != width || h != height) {
    setupSegmentation(w, h);
  }
  core::image::SegmentList result;
  if (segmentCount == 0) {
    core::image::setSegmentList(copy, result);
    return copy;
  }

  // Run pass, per row in two steps so that the pixel loop has no
  // data-dependent branch: note every column where the class changes, then
  // walk the runs between those columns.
  kept = 0;
  std::int32_t* previous = lineIndex.data();
  std::int32_t* current = lineIndex.data() + w;
  std::fill(previous, previous + w, -1);
  std::vector<std::int32_t> starts(static_cast<std::size_t>(w) + 1);
  const std::uint32_t* table = &lookup[0][0];
  const unsigned char* rowPixels = copy.constData();
  const std::size_t step = std::size_t(copy.step());
  for (int y = 0; y < h; ++y, rowPixels += step) {
    std::fill(current, current + w, -1);
    const unsigned char* p = rowPixels;
    std::int32_t* runStart = starts.data();
    unsigned before = NoSegment + 1;
    // Unrolled: the body is short, and unrolling hides the chain through runStart.
#pragma GCC unroll 4
    for (int x = 0; x < w; ++x, p += 3) {
      const unsigned s = classify(table, p);
      *runStart = x;
      runStart += (s != before);
      before = s;
    }
    *runStart = w;
    for (const std::int32_t* r = starts.data(); r != runStart; ++r) {
      const unsigned count = unsigned(r[1] - r[0]);
      if (count >= minRunLength) {
        const unsigned segment = classify(table, rowPixels + 3 * r[0]);
        if (segment != NoSegment) {
          flushCurrentCell(r[0], y, count, segment, previous, current);
        }
      }
    }
    std::swap(previous, current);
  }

  // Labelling pass: roots in index order take the next label, every other
  // run its parent's, so the parent field ends up holding the label.
  std::vector<Region> regions;
  std::int32_t labelled = 0;
  for (; labelled < kept; ++labelled) {
    rlCell& cell = cells[std::size_t(labelled)];
    std::int32_t label;
    if (cell.parent < 0) {
      if (regions.size() == std::size_t(MaxRegions)) {
        break;
      }
      label = std::int32_t(regions.size());
      regions.push_back(Region{0, 0, 0, cell.segment});
    } else {
      label = cells[std::size_t(cell.parent)].parent;
    }
    cell.parent = label;
    Region& region = regions[std::size_t(label)];
    region.count += cell.count;
    region.sumX += std::uint64_t(cell.start.x() + cell.count / 2) * cell.count;
    region.sumY += std::uint64_t(cell.start.y()) * cell.count;
  }

  // The largest regions of each class; ties all stay.
  std::uint64_t largest[NoSegment] = {};
  for (const Region& region : regions) {
    largest[region.segment] = std::max(largest[region.segment], region.count);
  }
  // Per class the first remaining region whose class colour is the class's.
  std::vector<int> chosen(segmentCount, -1);
  for (unsigned s = 0; s < segmentCount; ++s) {
    for (std::size_t label = 0; label < regions.size(); ++label) {
      const Region& region = regions[label];
      if (region.count == largest[region.segment] && colors[int(region.segment)] == colors[int(s)]) {
        chosen[s] = int(label);
        break;
      }
    }
  }
  std::vector<core::image::Segment> found(regions.size());
  std::vector<bool> wanted(regions.size(), false);
  for (int label : chosen) {
    if (label >= 0) {
      wanted[std::size_t(label)] = true;
    }
  }
  for (std::int32_t i = 0; i < labelled; ++i) {
    const rlCell& cell = cells[std::size_t(i)];
    if (wanted[std::size_t(cell.parent)]) {
      found[std::size_t(cell.parent)].lines.append(
          core::Line(cell.start.x(), cell.start.y(), cell.start.x() + int(cell.count) - 1, cell.start.y()));
    }
  }
  for (unsigned s = 0; s < segmentCount; ++s) {
    if (chosen[s] < 0) {
      core::image::Segment empty;
      empty.color = colors[int(s)];
      empty.name = names[int(s)];
      result.append(empty);
      continue;
    }
    const Region& region = regions[std::size_t(chosen[s])];
    core::image::Segment& segment = found[std::size_t(chosen[s])];
    segment.size = int(region.count);
    segment.color = colors[int(region.segment)];
    segment.name = names[int(region.segment)];
    segment.classIndex = int(region.segment);
    segment.center = core::Point(int(region.sumX / region.count), int(region.sumY / region.count));
    result.append(segment);
  }
  core::image::setSegmentList(copy, result);
  return copy;
}

} // namespace cv
} // namespace tyk
