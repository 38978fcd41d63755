/*
 * Supplies checked pixel operations on 8-bit matrices and an aligned buffer allocator. The matrix
 * functions write into a destination the caller has already sized, and report a mismatch by
 * throwing through require. Those that delegate to OpenCV go through intoPlace, while the others
 * loop over the rows themselves. allocC3 reports failure by a null pointer instead, and its
 * buffers go back through freeAligned.
 */
#include "tyk/cv/pixel/Kit.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

#include <opencv2/core.hpp>

namespace tyk {
namespace cv {
namespace pixel {

// Throws an OpenCV exception carrying the text as its err, which guarded() turns into a log line
// and a null image.
void require(bool condition, const char* what) {
  if (!condition) {
    throw ::cv::Exception(::cv::Error::StsAssert, what, "tyk::cv::pixel", __FILE__, __LINE__);
  }
}

namespace {

const std::int64_t Alignment = 64;

/// Runs an OpenCV operation into a caller-owned destination and refuses a
/// reallocation, which would leave the caller's pixels unwritten.
template <class F> void intoPlace(::cv::Mat& dst, int rows, int cols, int type, F operation) {
  // OpenCV outputs are reallocated when size or type differ, so both must match before the
  // operation runs.
  require(dst.rows == rows && dst.cols == cols && dst.type() == type,
          "destination of the wrong size or type");
  const uchar* before = dst.data;
  operation();
  // An unchanged data pointer shows that the result went into the caller's memory.
  require(dst.data == before, "destination reallocated");
}

} // namespace

void copy(const ::cv::Mat& src, ::cv::Mat& dst) {
  intoPlace(dst, src.rows, src.cols, src.type(), [&] { src.copyTo(dst); });
}

void mean(const ::cv::Mat& a, const ::cv::Mat& b, ::cv::Mat& dst) {
  require(a.depth() == CV_8U && a.size() == b.size() && a.type() == b.type(),
          "sources differ or are not 8-bit");
  require(dst.size() == a.size() && dst.type() == a.type(), "destination of the wrong size or type");
  // Channels are averaged independently, so a row is treated as one run of bytes.
  const int bytes = a.cols * a.channels();
  for (int y = 0; y < a.rows; ++y) {
    const uchar* pa = a.ptr<uchar>(y);
    const uchar* pb = b.ptr<uchar>(y);
    uchar* pd = dst.ptr<uchar>(y);
    for (int i = 0; i < bytes; ++i) {
      // Summed in unsigned, as two bytes can reach 510. The rounding term matters only for odd
      // sums: 1 and 2 give (3 + 1) >> 1 = 2, while 2 and 3 give 5 >> 1 = 2.
      const unsigned s = unsigned(pa[i]) + unsigned(pb[i]);
      // Halves go up only when the lower neighbour is odd: ties to even.
      pd[i] = static_cast<uchar>((s + ((s >> 1) & 1u)) >> 1);
    }
  }
}

void mirror(const ::cv::Mat& src, ::cv::Mat& dst, Axis axis) {
  // OpenCV's flip code: 0 about the x axis, 1 about the y axis, -1 both.
  const int code = axis == Horizontal ? 0 : (axis == Vertical ? 1 : -1);
  intoPlace(dst, src.rows, src.cols, src.type(), [&] { ::cv::flip(src, dst, code); });
}

void transpose(const ::cv::Mat& src, ::cv::Mat& dst) {
  // The expected destination has the source's rows and columns swapped.
  intoPlace(dst, src.cols, src.rows, src.type(), [&] { ::cv::transpose(src, dst); });
}

void lookUp(const ::cv::Mat& src, const ::cv::Mat& table, ::cv::Mat& dst) {
  // The single 256-byte table serves every channel of the source.
  require(table.total() == 256 && table.type() == CV_8U, "table of 256 bytes expected");
  intoPlace(dst, src.rows, src.cols, src.type(), [&] { ::cv::LUT(src, table, dst); });
}

void acceptAll(const ::cv::Mat& src, const unsigned char (*table)[256], ::cv::Mat& dst) {
  require(src.type() == CV_8UC1 || src.type() == CV_8UC3, "1 or 3 channels expected");
  require(dst.size() == src.size() && dst.type() == CV_8UC1, "destination of the wrong size or type");
  for (int y = 0; y < src.rows; ++y) {
    const uchar* s = src.ptr<uchar>(y);
    uchar* d = dst.ptr<uchar>(y);
    if (src.channels() == 1) {
      for (int x = 0; x < src.cols; ++x) {
        d[x] = table[0][s[x]];
      }
    } else {
      for (int x = 0; x < src.cols; ++x, s += 3) {
        // A bitwise AND, so a bit survives only if all three lookups have it: 255, 255 and 0 give
        // 0.
        d[x] = table[0][s[0]] & table[1][s[1]] & table[2][s[2]];
      }
    }
  }
}

void minMax(const ::cv::Mat& src, int channels, int* minimum, int* maximum) {
  const int size = src.channels();
  require(src.depth() == CV_8U && channels >= 1 && channels <= size && size <= 4, "channels out of range");
  // Starting from the opposite extremes lets the first pixel replace both. An empty source leaves
  // minimum 255 and maximum 0.
  uchar lo[4] = {255, 255, 255, 255};
  uchar hi[4] = {0, 0, 0, 0};
  for (int y = 0; y < src.rows; ++y) {
    const uchar* s = src.ptr<uchar>(y);
    // Steps by the full pixel size even when fewer channels are asked for, so a trailing fourth
    // channel can be left out.
    for (int x = 0; x < src.cols; ++x, s += size) {
      for (int c = 0; c < channels; ++c) {
        lo[c] = std::min(lo[c], s[c]);
        hi[c] = std::max(hi[c], s[c]);
      }
    }
  }
  for (int c = 0; c < channels; ++c) {
    minimum[c] = lo[c];
    maximum[c] = hi[c];
  }
}

void sums(const ::cv::Mat& src, int channels, double* sum) {
  const int size = src.channels();
  require(src.depth() == CV_8U && channels >= 1 && channels <= size && size <= 4, "channels out of range");
  for (int c = 0; c < channels; ++c) {
    sum[c] = 0.0;
  }
  for (int y = 0; y < src.rows; ++y) {
    const uchar* s = src.ptr<uchar>(y);
    // Each row is summed in integers and added to the double once, which keeps the additions exact
    // while totals stay below 2^53.
    std::uint64_t row[4] = {0, 0, 0, 0};
    for (int x = 0; x < src.cols; ++x, s += size) {
      for (int c = 0; c < channels; ++c) {
        row[c] += s[c];
      }
    }
    for (int c = 0; c < channels; ++c) {
      sum[c] += double(row[c]);
    }
  }
}

// Returns null with *step set to 0 on failure; *step gets the row length only once the memory is
// there.
unsigned char* allocC3(int width, int height, int* step) {
  if (step) {
    *step = 0;
  }
  if (width <= 0 || height <= 0 || !step) {
    return nullptr;
  }
  // Rounds the row up to a multiple of 64 bytes: width 30 needs 90 bytes and gets 128.
  const std::int64_t row = (std::int64_t(width) * 3 + Alignment - 1) / Alignment * Alignment;
  const std::int64_t limit = std::numeric_limits<int>::max();
  // Calculated in 64 bits, so the product cannot overflow before it is compared; a row or total
  // beyond the int range is refused.
  if (row > limit || row * height > limit) {
    return nullptr;
  }
  void* buffer = nullptr;
  // Either kind of allocation failure becomes a null result, so no exception from it reaches the
  // caller.
  try {
    buffer = ::cv::fastMalloc(std::size_t(row * height));
  } catch (const ::cv::Exception&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  *step = static_cast<int>(row);
  return static_cast<unsigned char*>(buffer);
}

// Counterpart of allocC3: memory from fastMalloc must go back through fastFree, not free or
// delete. Null is ignored.
void freeAligned(void* buffer) {
  if (buffer) {
    ::cv::fastFree(buffer);
  }
}

} // namespace pixel
} // namespace cv
} // namespace tyk
