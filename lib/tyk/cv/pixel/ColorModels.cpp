#include "tyk/cv/pixel/ColorModels.h"

#include <algorithm>
#include <cmath>

#include "tyk/cv/pixel/Kit.h"

namespace tyk {
namespace cv {
namespace pixel {

namespace {

/// Per-difference and per-sum factors, so that the pixel loops multiply
/// instead of divide.
struct Tables {
  float hue[256];        // 255 / (6 d)
  float byMax[256];      // 255 / M
  float bySum[511];      // 255 / s for s <= 255, 255 / (510 - s) above
  Tables() {
    for (int i = 0; i < 256; ++i) {
      hue[i] = i ? 255.0f / (6.0f * float(i)) : 0.0f;
      byMax[i] = i ? 255.0f / float(i) : 0.0f;
    }
    for (int s = 0; s < 511; ++s) {
      const int den = s <= 255 ? s : 510 - s;
      bySum[s] = den ? 255.0f / float(den) : 0.0f;
    }
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

inline unsigned char nearest(float v) {
  // Halves up; callers pass values in 0..255.5.
  const int i = static_cast<int>(v + 0.5f);
  return static_cast<unsigned char>(i > 255 ? 255 : (i < 0 ? 0 : i));
}

/// The hue byte of one colour: colorsys' hue times 255.
inline unsigned char hueByte(int r, int g, int b, int maxc, int d, const Tables& t) {
  if (d == 0) {
    return 0;
  }
  int sixths;
  if (r == maxc) {
    sixths = g - b;
  } else if (g == maxc) {
    sixths = 2 * d + b - r;
  } else {
    sixths = 4 * d + r - g;
  }
  float h = float(sixths) * t.hue[d];
  if (h < 0.0f) {
    h += 255.0f;
  }
  return nearest(h);
}

void checkPair(const ::cv::Mat& src, const ::cv::Mat& dst, int dstChannels) {
  require(src.depth() == CV_8U && src.channels() >= 3, "colour source must be 8-bit with 3 or 4 channels");
  require(dst.size() == src.size() && dst.type() == CV_8UC(dstChannels), "destination of the wrong size or type");
}

/// colorsys' _v of hls_to_rgb.
inline float hlsValue(float m1, float m2, float hue) {
  hue -= std::floor(hue);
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
  switch (i % 6) {
  case 0: rgb[0] = v; rgb[1] = u; rgb[2] = p; break;
  case 1: rgb[0] = q; rgb[1] = v; rgb[2] = p; break;
  case 2: rgb[0] = p; rgb[1] = v; rgb[2] = u; break;
  case 3: rgb[0] = p; rgb[1] = q; rgb[2] = v; break;
  case 4: rgb[0] = u; rgb[1] = p; rgb[2] = v; break;
  default: rgb[0] = v; rgb[1] = p; rgb[2] = q; break;
  }
}

inline void hlsToRgb(float h, float l, float s, float* rgb) {
  if (s == 0.0f) {
    rgb[0] = rgb[1] = rgb[2] = l;
    return;
  }
  const float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
  const float m1 = 2.0f * l - m2;
  rgb[0] = hlsValue(m1, m2, h + 1.0f / 3.0f);
  rgb[1] = hlsValue(m1, m2, h);
  rgb[2] = hlsValue(m1, m2, h - 1.0f / 3.0f);
}

} // namespace

void toGray(const ::cv::Mat& src, ChannelOrder order, ::cv::Mat& dst) {
  checkPair(src, dst, 1);
  const int size = src.channels();
  for (int y = 0; y < src.rows; ++y) {
    const uchar* s = src.ptr<uchar>(y);
    uchar* d = dst.ptr<uchar>(y);
    for (int x = 0; x < src.cols; ++x, s += size) {
      d[x] = static_cast<uchar>((299u * s[order.red] + 587u * s[order.green] + 114u * s[order.blue] + 500u) / 1000u);
    }
  }
}

void fromRgb(const ::cv::Mat& src, ChannelOrder order, ColorModel model, ::cv::Mat& dst) {
  checkPair(src, dst, 3);
  const Tables& t = tables();
  const int size = src.channels();
  for (int y = 0; y < src.rows; ++y) {
    const uchar* s = src.ptr<uchar>(y);
    uchar* d = dst.ptr<uchar>(y);
    for (int x = 0; x < src.cols; ++x, s += size, d += 3) {
      const int r = s[order.red];
      const int g = s[order.green];
      const int b = s[order.blue];
      if (model == YCbCr) {
        d[0] = nearest(16.0f + (65.481f * r + 128.553f * g + 24.966f * b) / 255.0f);
        d[1] = nearest(128.0f + (-37.797f * r - 74.203f * g + 112.0f * b) / 255.0f);
        d[2] = nearest(128.0f + (112.0f * r - 93.786f * g - 18.214f * b) / 255.0f);
        continue;
      }
      const int maxc = std::max(r, std::max(g, b));
      const int minc = std::min(r, std::min(g, b));
      const int diff = maxc - minc;
      d[0] = hueByte(r, g, b, maxc, diff, t);
      if (model == Hsv) {
        d[1] = nearest(float(diff) * t.byMax[maxc]);
        d[2] = static_cast<uchar>(maxc);
      } else {
        const int sum = maxc + minc;
        d[1] = static_cast<uchar>((sum + 1) >> 1);
        d[2] = nearest(float(diff) * t.bySum[sum]);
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
