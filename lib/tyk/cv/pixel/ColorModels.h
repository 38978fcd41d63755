#ifndef TYK_CV_PIXEL_COLORMODELS_H
#define TYK_CV_PIXEL_COLORMODELS_H

#include <opencv2/core/mat.hpp>

namespace tyk {
namespace cv {
namespace pixel {

/// The colour models of the library, one definition each, every channel one
/// byte. Sources are 8-bit matrices whose pixels hold red, green and blue at
/// the byte offsets of a ChannelOrder (so RGB, BGR and BGRA are read in
/// place); destinations are 3-channel (1-channel for gray) of the source's
/// size. "Nearest" rounding means halves go up; the float computations are in
/// single precision (a true quotient that is a half may round either way).
///
/// - Gray = 0.299 R + 0.587 G + 0.114 B, nearest (exact integer arithmetic).
/// - HSV and HLS are Python colorsys' values times 255: with M = max, m = min
///   and d = M - m of R, G, B, hue h in [0, 1) is (G - B) / d when R is the
///   maximum, 2 + (B - R) / d when G is, else 4 + (R - G) / d, divided by 6
///   and taken modulo 1 (0 when d = 0); the hue byte is h * 255 (degrees *
///   255 / 360), nearest, at most 255.
///   HSV: V = M, S = 255 d / M (0 when M = 0), nearest.
///   HLS: L = (M + m) / 2, nearest; S = 255 d / (M + m) when M + m <= 255,
///   else 255 d / (510 - M - m), nearest (0 when d = 0). Channel order H, L, S.
/// - YCbCr is BT.601 studio range, nearest:
///   Y  = 16  + ( 65.481 R + 128.553 G +  24.966 B) / 255
///   Cb = 128 + (-37.797 R -  74.203 G + 112.000 B) / 255
///   Cr = 128 + (112.000 R -  93.786 G -  18.214 B) / 255
/// The reverse conversions (HSV, HLS, YCbCr to RGB) follow colorsys'
/// hsv_to_rgb and hls_to_rgb and the inverse BT.601 matrix, each channel
/// times 255, nearest and clipped to 0..255.
struct ChannelOrder {
  int red;
  int green;
  int blue;
};

const ChannelOrder RgbOrder = {0, 1, 2};
const ChannelOrder BgrOrder = {2, 1, 0};

enum ColorModel { Hsv, Hls, YCbCr };

/// dst (1 channel) = gray of src's pixels.
void toGray(const ::cv::Mat& src, ChannelOrder order, ::cv::Mat& dst);

/// dst (3 channels) = the model's bytes of src's pixels.
void fromRgb(const ::cv::Mat& src, ChannelOrder order, ColorModel model, ::cv::Mat& dst);

/// dst (3 channels, red, green, blue at order's offsets) = the colour of
/// src's model bytes.
void toRgb(const ::cv::Mat& src, ColorModel model, ChannelOrder order, ::cv::Mat& dst);

} // namespace pixel
} // namespace cv
} // namespace tyk

#endif
