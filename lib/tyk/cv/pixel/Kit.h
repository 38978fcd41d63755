#ifndef TYK_CV_PIXEL_KIT_H
#define TYK_CV_PIXEL_KIT_H

#include <opencv2/core/mat.hpp>

namespace tyk {
namespace cv {
namespace pixel {

/// The image primitives of the library, on 8-bit matrices of 1 or 3 channels
/// (headers from Frame.h). Every destination is allocated by the caller with
/// the size and type stated; an operation never reallocates it and throws
/// cv::Exception when it does not fit. Sources and destinations may have row
/// padding; they must not overlap.

/// Size of a pixel region and a position in it, as the filter interface
/// passes them.
struct IppiSize {
  int width;
  int height;
};
struct IppiPoint {
  int x;
  int y;
};

/// Throws the cv::Exception of a failed assertion when the condition is false.
/// (OpenCV's own assertion macro names `cv::`, which inside tyk::cv means this
/// library.)
void require(bool condition, const char* what);

/// dst = src, byte for byte. dst: src's size and type.
void copy(const ::cv::Mat& src, ::cv::Mat& dst);

/// The mean of two images: each byte (a + b) / 2 rounded to the nearest
/// integer, ties to the even one (100, 201 -> 150; 101, 202 -> 152), so the
/// result never saturates. a, b and dst: one size and type.
void mean(const ::cv::Mat& a, const ::cv::Mat& b, ::cv::Mat& dst);

/// Mirror axes: Horizontal reverses the row order, Vertical the column order,
/// Both does both (a rotation by half a turn).
enum Axis { Horizontal = 0, Vertical = 1, Both = 2 };

/// dst = src mirrored about the axis. dst: src's size and type.
void mirror(const ::cv::Mat& src, ::cv::Mat& dst, Axis axis);

/// dst(x, y) = src(y, x): dst has src's height as its width and src's width
/// as its height, and src's type.
void transpose(const ::cv::Mat& src, ::cv::Mat& dst);

/// dst = table[src] for every byte; table: 256 bytes. dst: src's size and type.
void lookUp(const ::cv::Mat& src, const ::cv::Mat& table, ::cv::Mat& dst);

/// dst (1 channel, src's size) = table[0][c0] & table[1][c1] & ... over the
/// channels c0.. of each src pixel (1 or 3 channels): with tables of 0 and
/// 255, a mask of the pixels every channel's table accepts.
void acceptAll(const ::cv::Mat& src, const unsigned char (*table)[256], ::cv::Mat& dst);

/// Per-channel minimum and maximum of the first `channels` bytes of each
/// pixel of src (channels <= src.channels() <= 4).
void minMax(const ::cv::Mat& src, int channels, int* minimum, int* maximum);

/// Per-channel sums of the first `channels` bytes of each pixel of src.
void sums(const ::cv::Mat& src, int channels, double* sum);

/// An uninitialised buffer of width x height three-channel 8-bit pixels whose
/// first byte and every row start are aligned to 64 bytes; the row step in
/// bytes goes to *step. Null (and *step 0) for a size that is not positive or
/// whose bytes exceed 2^31 - 1, or when memory runs out. Free it with
/// freeAligned only.
unsigned char* allocC3(int width, int height, int* step);

/// Frees a buffer of allocC3; null is allowed.
void freeAligned(void* buffer);

} // namespace pixel
} // namespace cv
} // namespace tyk

#endif
