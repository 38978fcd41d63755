/*
 * Finds straight lines by voting in a grid of angles and distances. houghLineGetSize and houghLine
 * derive the grid from the same spaceOf, so a buffer sized by the first fits the second when size,
 * delta and maxLineCount are equal. houghLine clears the grid, adds the votes of the non-zero
 * pixels, keeps the strongest local peaks in a bounded heap, and finally sorts them and turns them
 * into (rho, theta) pairs.
 */
#include "tyk/cv/pixel/Hough.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include <opencv2/core.hpp>

#include "tyk/cv/pixel/Kit.h"

namespace tyk {
namespace cv {
namespace pixel {

namespace {

/// The parameter space of a size and delta.
struct Space {
  int numAngle;
  int numRho;
  int rhoOffset; // index of rho 0
};

/// A candidate line: votes and its position in the accumulator.
typedef std::pair<int, int> Candidate;

/// Orders candidates so that the weakest (then the later) comes first: the
/// top of a heap is the one to drop.
struct Weaker {
  // The standard heap functions put the element that orders last on top. Of (5, 10) and (5, 20)
  // the second is therefore dropped first, and sort_heap leaves the strongest in front.
  bool operator()(const Candidate& a, const Candidate& b) const {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  }
};

bool spaceOf(int width, int height, HoughDelta delta, Space* space) {
  // Written as !(x > 0) so that NaN is refused as well.
  if (width <= 0 || height <= 0 || !(delta.rho > 0.0f) || !(delta.theta > 0.0f) ||
      !std::isfinite(delta.rho) || !std::isfinite(delta.theta)) {
    return false;
  }
  const double angles = std::max(1.0, std::round(CV_PI / double(delta.theta)));
  // |x cos + y sin| is at most x + y, which is below width + height, so votes stay within this
  // reach on both sides of 0.
  const double reach = std::round(double(width + height) / double(delta.rho));
  // Checked while still in double, so the int conversions and 2 * reach + 1 below cannot overflow.
  if (angles > 1e6 || reach > 1e8) {
    return false;
  }
  space->numAngle = int(angles);
  space->rhoOffset = int(reach);
  space->numRho = 2 * int(reach) + 1;
  return true;
}

std::uint64_t accumulatorCells(const Space& s) {
  return std::uint64_t(s.numAngle + 2) * std::uint64_t(s.numRho + 2);
}

} // namespace

bool houghLineGetSize(int width, int height, HoughDelta delta, int maxLineCount, std::size_t* bytes) {
  Space s;
  if (maxLineCount < 1 || !spaceOf(width, height, delta, &s)) {
    return false;
  }
  // These three parts must match the layout houghLine carves from the buffer: accumulator, cosine
  // and sine tables, then candidates.
  const std::uint64_t total = accumulatorCells(s) * sizeof(int) +
                              std::uint64_t(s.numAngle) * 2 * sizeof(float) +
                              std::uint64_t(maxLineCount) * sizeof(Candidate);
  if (total > std::uint64_t(SIZE_MAX)) {
    return false;
  }
  *bytes = std::size_t(total);
  return true;
}

bool houghLine(const ::cv::Mat& src, HoughDelta delta, int threshold, float* lines, int maxLineCount,
               int* count, void* buffer) {
  *count = 0;
  Space s;
  if (src.type() != CV_8UC1 || !lines || !buffer || maxLineCount < 1 ||
      !spaceOf(src.cols, src.rows, delta, &s)) {
    return false;
  }
  int* acc = static_cast<int*>(buffer);
  const std::uint64_t cells = accumulatorCells(s);
  float* cosines = reinterpret_cast<float*>(acc + cells);
  float* sines = cosines + s.numAngle;
  Candidate* best = reinterpret_cast<Candidate*>(sines + s.numAngle);
  std::fill(acc, acc + cells, 0);
  const float scale = 1.0f / delta.rho;
  for (int n = 0; n < s.numAngle; ++n) {
    const double theta = double(n) * double(delta.theta);
    // Dividing by delta.rho here makes the sum in the voting loop a bin number directly.
    cosines[n] = float(std::cos(theta)) * scale;
    sines[n] = float(std::sin(theta)) * scale;
  }
  const int stride = s.numRho + 2;
  // Votes; each angle's row of the accumulator has a guard cell on both sides
  // and a guard row above and below, so the peak test needs no bounds checks.
  for (int y = 0; y < src.rows; ++y) {
    const uchar* row = src.ptr<uchar>(y);
    for (int x = 0; x < src.cols; ++x) {
      if (!row[x]) {
        continue;
      }
      // Points at rho 0 of the first angle, past the guard row and the guard cell; negative
      // distances index to its left.
      int* cell = acc + stride + 1 + s.rhoOffset;
      for (int n = 0; n < s.numAngle; ++n, cell += stride) {
        ++cell[cvRound(float(x) * cosines[n] + float(y) * sines[n])];
      }
    }
  }
  int kept = 0;
  for (int n = 0; n < s.numAngle; ++n) {
    const int* line = acc + (n + 1) * stride + 1;
    for (int r = 0; r < s.numRho; ++r) {
      const int v = line[r];
      // Strict on one side only, so two equal neighbours give one line: of votes 7, 7 the first
      // passes and the second is skipped. The test for v <= 0 keeps empty cells out when the
      // threshold is not positive.
      if (v < threshold || v <= 0 || v <= line[r - 1] || v < line[r + 1] || v <= line[r - stride] ||
          v < line[r + stride]) {
        continue;
      }
      const Candidate c(v, n * s.numRho + r);
      if (kept < maxLineCount) {
        best[kept++] = c;
        std::push_heap(best, best + kept, Weaker());
      } else if (Weaker()(c, best[0])) {
        // The heap is full, so the new candidate takes the place of the weakest, which pop_heap
        // moves to the last slot.
        std::pop_heap(best, best + kept, Weaker());
        best[kept - 1] = c;
        std::push_heap(best, best + kept, Weaker());
      }
    }
  }
  std::sort_heap(best, best + kept, Weaker());
  for (int i = 0; i < kept; ++i) {
    // Undoes n * numRho + r: with numRho 201, position 407 is angle 2, bin 5.
    const int n = best[i].second / s.numRho;
    const int r = best[i].second % s.numRho;
    lines[2 * i] = float(r - s.rhoOffset) * delta.rho;
    lines[2 * i + 1] = float(n) * delta.theta;
  }
  *count = kept;
  return true;
}

} // namespace pixel
} // namespace cv
} // namespace tyk
