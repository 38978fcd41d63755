/*
 * Converts 8-bit pixels between RGB or BGR order and gray, HSV, HLS and YCbCr. The public
 * functions check sizes and types first and then walk the rows, keeping no state between calls.
 * For HSV and HLS, fromRgb picks a hueRow instance by model and byte order; it converts blocks of
 * sixteen pixels with vectors where available and the rest one at a time. Those two paths must be
 * changed together, or a pixel's bytes would depend on its column. toRgb computes in floats and
 * rounds and clips last.
 */
#include "tyk/cv/pixel/ColorModels.h"

#include <algorithm>
#include <cmath>

#include <opencv2/core/hal/intrin.hpp>

#include "tyk/cv/pixel/Kit.h"

namespace tyk {
namespace cv {
namespace pixel {

namespace {

inline unsigned char nearest(float v) {
  // Halves up; callers pass values in 0..255.5.
  const int i = static_cast<int>(v + 0.5f);
  // Clamping comes before the narrowing cast, which would otherwise wrap: YCbCr (255, 128, 255)
  // gives a red of about 481, stored as 255 and not as 225.
  return static_cast<unsigned char>(i > 255 ? 255 : (i < 0 ? 0 : i));
}

/// HSV or HLS bytes of one pixel; the hue is colorsys' hue times 255.
template <bool Hsv> inline void huePixel(float r, float g, float b, uchar* d) {
  const float maxc = std::max(r, std::max(g, b));
  const float minc = std::min(r, std::min(g, b));
  const float diff = maxc - minc;
  // Sixths of the hue circle times d: red maximum first, then green, as
  // colorsys decides ties. A grey (d = 0) has sixths 0.
  const float sixths = r == maxc ? g - b : (g == maxc ? 2.0f * diff + b - r : 4.0f * diff + r - g);
  // One sixth of the circle is 255 / 6 = 42.5. The channels are whole numbers, so the lower bound
  // of 1 changes only a zero diff and avoids 0 / 0. For (10, 20, 30), blue is the maximum: sixths
  // = 4 * 20 + 10 - 20 = 70 and h = 70 * 42.5 / 20 = 148.75, stored as 149.
  float h = sixths * 42.5f / std::max(diff, 1.0f);
  // Negative only when red is the maximum and blue exceeds green; a full turn of 255 brings it
  // back into range.
  h = h < 0.0f ? h + 255.0f : h;
  d[0] = static_cast<uchar>(std::min(int(h + 0.5f), 255));
  if (Hsv) {
    d[1] = static_cast<uchar>(int(255.0f * diff / std::max(maxc, 1.0f) + 0.5f));
    d[2] = static_cast<uchar>(int(maxc));
  } else {
    const float sum = maxc + minc;
    // Black (sum 0) and white (sum 510) would both give a zero denominator; diff is 0 there too,
    // so the bound of 1 makes their saturation 0.
    const float den = std::max(sum <= 255.0f ? sum : 510.0f - sum, 1.0f);
    // Adding 1 before the shift rounds halves up: a sum of 45 gives 23.
    d[1] = static_cast<uchar>((int(sum) + 1) >> 1);
    d[2] = static_cast<uchar>(int(255.0f * diff / den + 0.5f));
  }
}

#if CV_SIMD128
/// The same computation on four pixels at once, in the same single-precision
/// steps, so that both paths give the same bytes.
template <bool Hsv>
inline void huePixels(const ::cv::v_float32x4& r, const ::cv::v_float32x4& g, const ::cv::v_float32x4& b,
                      ::cv::v_int32x4& c0, ::cv::v_int32x4& c1, ::cv::v_int32x4& c2) {
  using namespace ::cv;
  const v_float32x4 one = v_setall_f32(1.0f);
  const v_float32x4 half = v_setall_f32(0.5f);
  const v_float32x4 full = v_setall_f32(255.0f);
  const v_float32x4 maxc = v_max(r, v_max(g, b));
  const v_float32x4 minc = v_min(r, v_min(g, b));
  const v_float32x4 diff = maxc - minc;
  const v_float32x4 two = v_setall_f32(2.0f);
  const v_float32x4 four = v_setall_f32(4.0f);
  const v_float32x4 fromGreen = two * diff + b - r;
  const v_float32x4 fromBlue = four * diff + r - g;
  // All three candidates are computed for each lane and then selected. Testing red outermost and
  // green next keeps the scalar path's choice on ties.
  const v_float32x4 sixths = v_select(r == maxc, g - b, v_select(g == maxc, fromGreen, fromBlue));
  v_float32x4 h = sixths * v_setall_f32(42.5f) / v_max(diff, one);
  h = v_select(h < v_setzero_f32(), h + full, h);
  c0 = v_min(v_trunc(h + half), v_setall_s32(255));
  if (Hsv) {
    c1 = v_trunc(full * diff / v_max(maxc, one) + half);
    c2 = v_trunc(maxc);
  } else {
    const v_float32x4 sum = maxc + minc;
    const v_float32x4 den = v_max(v_select(sum <= full, sum, v_setall_f32(510.0f) - sum), one);
    c1 = v_shr<1>(v_trunc(sum) + v_setall_s32(1));
    c2 = v_trunc(full * diff / den + half);
  }
}

// Widens sixteen bytes in two steps, to 16 and then 32 bits, and converts them to four float
// vectors that keep the pixel order.
inline void floats(const ::cv::v_uint8x16& v, ::cv::v_float32x4* f) {
  using namespace ::cv;
  v_uint16x8 lo, hi;
  v_expand(v, lo, hi);
  v_uint32x4 a, b, c, d;
  v_expand(lo, a, b);
  v_expand(hi, c, d);
  f[0] = v_cvt_f32(v_reinterpret_as_s32(a));
  f[1] = v_cvt_f32(v_reinterpret_as_s32(b));
  f[2] = v_cvt_f32(v_reinterpret_as_s32(c));
  f[3] = v_cvt_f32(v_reinterpret_as_s32(d));
}

// Undoes the widening of floats(), in the same order. Both packs saturate, which leaves values in
// 0..255 unchanged.
inline ::cv::v_uint8x16 bytes(const ::cv::v_int32x4* v) {
  using namespace ::cv;
  return v_pack_u(v_pack(v[0], v[1]), v_pack(v[2], v[3]));
}
#endif

/// HSV or HLS bytes of one row of RGB (R = 0, B = 2) or BGR (R = 2, B = 0)
/// pixels.
template <bool Hsv, int R, int B> void hueRow(const uchar* s, uchar* d, int width) {
  int x = 0;
#if CV_SIMD128
  // The bound keeps each 48-byte load and store inside the row.
  for (; x + 16 <= width; x += 16) {
    ::cv::v_uint8x16 c[3];
    ::cv::v_load_deinterleave(s + 3 * x, c[0], c[1], c[2]);
    ::cv::v_float32x4 r[4], g[4], b[4];
    floats(c[R], r);
    floats(c[1], g);
    floats(c[B], b);
    ::cv::v_int32x4 o0[4], o1[4], o2[4];
    for (int i = 0; i < 4; ++i) {
      huePixels<Hsv>(r[i], g[i], b[i], o0[i], o1[i], o2[i]);
    }
    ::cv::v_store_interleave(d + 3 * x, bytes(o0), bytes(o1), bytes(o2));
  }
#endif
  // Finishes the row: at width 20 the vector loop takes 16 pixels and this one 4. Without vector
  // support it does the whole row.
  for (; x < width; ++x) {
    huePixel<Hsv>(s[3 * x + R], s[3 * x + 1], s[3 * x + B], d + 3 * x);
  }
}

void checkPair(const ::cv::Mat& src, ChannelOrder order, const ::cv::Mat& dst, int dstChannels) {
  require(src.depth() == CV_8U && src.channels() >= 3, "colour source must be 8-bit with 3 or 4 channels");
  // Red at 0 or 2 with a sum of 2 puts blue at the other end, so the three offsets are distinct
  // and within the first three bytes.
  require(order.green == 1 && (order.red == 0 || order.red == 2) && order.red + order.blue == 2,
          "channel order of RGB or BGR expected");
  require(dst.size() == src.size() && dst.type() == CV_8UC(dstChannels),
          "destination of the wrong size or type");
}

/// colorsys' _v of hls_to_rgb.
inline float hlsValue(float m1, float m2, float hue) {
  // Wraps the hue into one turn, because hlsToRgb shifts it by a third either way: -1/3 becomes
  // 2/3.
  hue -= std::floor(hue);
  // Over one turn the channel climbs from m1 to m2 in the first sixth, stays at m2 until one half,
  // falls back by two thirds and then rests at m1.
  if (hue < 1.0f / 6.0f) {
    return m1 + (m2 - m1) * hue * 6.0f;
  }
  if (hue < 0.5f) {
    return m2;
  }
  if (hue < 2.0f / 3.0f) {
    return m1 + (m2 - m1) * (2.0f / 3.0f - hue) * 6.0f;
  }
  return m1;
}

inline void hsvToRgb(float h, float s, float v, float* rgb) {
  if (s == 0.0f) {
    rgb[0] = rgb[1] = rgb[2] = v;
    return;
  }
  int i = static_cast<int>(h * 6.0f);
  const float f = h * 6.0f - float(i);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float u = v * (1.0f - s * (1.0f - f));
  // colorsys' six cases: which of v, p, q and t (here u) are red, green and blue.
  static const int pick[6][3] = {{0, 3, 1}, {2, 0, 1}, {1, 0, 3}, {1, 2, 0}, {3, 1, 0}, {0, 1, 2}};
  const float values[4] = {v, p, q, u};
  // A hue byte of 255 gives h = 1 and so i = 6 with f = 0; the modulo wraps it to case 0, the same
  // colour as hue 0, and keeps the index inside the table.
  const int* chosen = pick[i % 6];
  rgb[0] = values[chosen[0]];
  rgb[1] = values[chosen[1]];
  rgb[2] = values[chosen[2]];
}

inline void hlsToRgb(float h, float l, float s, float* rgb) {
  if (s == 0.0f) {
    rgb[0] = rgb[1] = rgb[2] = l;
    return;
  }
  // m2 is the largest and m1 the smallest channel value, with l halfway between them: l = 0.5 and
  // s = 1 give 1 and 0.
  const float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
  const float m1 = 2.0f * l - m2;
  rgb[0] = hlsValue(m1, m2, h + 1.0f / 3.0f);
  rgb[1] = hlsValue(m1, m2, h);
  rgb[2] = hlsValue(m1, m2, h - 1.0f / 3.0f);
}

} // namespace

void toGray(const ::cv::Mat& src, ChannelOrder order, ::cv::Mat& dst) {
  checkPair(src, order, dst, 1);
  const int size = src.channels();
  for (int y = 0; y < src.rows; ++y) {
    const uchar* s = src.ptr<uchar>(y);
    uchar* d = dst.ptr<uchar>(y);
    // Advancing by the source's channel count skips the fourth byte of a four-channel pixel.
    for (int x = 0; x < src.cols; ++x, s += size) {
      // The weights add up to 1000 and the 500 rounds to nearest. Pure red gives (76245 + 500) /
      // 1000 = 76, and white gives exactly 255, so the cast cannot overflow.
      d[x] = static_cast<uchar>((299u * s[order.red] + 587u * s[order.green] + 114u * s[order.blue] + 500u) /
                                1000u);
    }
  }
}

void fromRgb(const ::cv::Mat& src, ChannelOrder order, ColorModel model, ::cv::Mat& dst) {
  checkPair(src, order, dst, 3);
  // Narrows what checkPair accepts, since hueRow steps through the source three bytes at a time.
  require(src.channels() == 3, "colour source must have 3 channels");
  const int size = src.channels();
  for (int y = 0; y < src.rows; ++y) {
    const uchar* s = src.ptr<uchar>(y);
    uchar* d = dst.ptr<uchar>(y);
    const bool rgb = order.red == 0;
    if (model == Hsv) {
      rgb ? hueRow<true, 0, 2>(s, d, src.cols) : hueRow<true, 2, 0>(s, d, src.cols);
    } else if (model == Hls) {
      rgb ? hueRow<false, 0, 2>(s, d, src.cols) : hueRow<false, 2, 0>(s, d, src.cols);
    } else {
      for (int x = 0; x < src.cols; ++x, s += size, d += 3) {
        const float r = s[order.red];
        const float g = s[order.green];
        const float b = s[order.blue];
        // The luma weights add up to 219, so Y runs from 16 for black to 235 for white. Each
        // chroma row adds up to 0, which puts greys at 128.
        d[0] = nearest(16.0f + (65.481f * r + 128.553f * g + 24.966f * b) / 255.0f);
        d[1] = nearest(128.0f + (-37.797f * r - 74.203f * g + 112.0f * b) / 255.0f);
        d[2] = nearest(128.0f + (112.0f * r - 93.786f * g - 18.214f * b) / 255.0f);
      }
    }
  }
}

void toRgb(const ::cv::Mat& src, ColorModel model, ChannelOrder order, ::cv::Mat& dst) {
  require(src.type() == CV_8UC3, "model source must be 8-bit with 3 channels");
  require(dst.size() == src.size() && dst.type() == CV_8UC3, "destination of the wrong size or type");
  for (int y = 0; y < src.rows; ++y) {
    const uchar* s = src.ptr<uchar>(y);
    uchar* d = dst.ptr<uchar>(y);
    for (int x = 0; x < src.cols; ++x, s += 3, d += 3) {
      float rgb[3];
      if (model == YCbCr) {
        // The factor is 255 / 219, which stretches 16..235 back to 0..255. Bytes outside that span
        // can leave the range, and nearest clips them.
        const float yy = 1.164383561644f * (float(s[0]) - 16.0f);
        const float cb = float(s[1]) - 128.0f;
        const float cr = float(s[2]) - 128.0f;
        rgb[0] = yy + 1.596026887336f * cr;
        rgb[1] = yy - 0.3917625399415f * cb - 0.8129682921622f * cr;
        rgb[2] = yy + 2.017232639556f * cb;
      } else {
        const float h = float(s[0]) / 255.0f;
        const float a = float(s[1]) / 255.0f;
        const float c = float(s[2]) / 255.0f;
        if (model == Hsv) {
          hsvToRgb(h, a, c, rgb);
        } else {
          hlsToRgb(h, a, c, rgb);
        }
        // The two helpers work in 0..1, whereas the YCbCr branch is already on the byte scale.
        rgb[0] *= 255.0f;
        rgb[1] *= 255.0f;
        rgb[2] *= 255.0f;
      }
      d[order.red] = nearest(rgb[0]);
      d[order.green] = nearest(rgb[1]);
      d[order.blue] = nearest(rgb[2]);
    }
  }
}

} // namespace pixel
} // namespace cv
} // namespace tyk
