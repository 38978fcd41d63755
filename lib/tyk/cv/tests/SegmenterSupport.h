#ifndef TYK_CV_TESTS_SEGMENTERSUPPORT_H
#define TYK_CV_TESTS_SEGMENTERSUPPORT_H

#include <cstdint>
#include <string>

#include "CvTestSupport.h"
#include "tyk/core/image/Image.h"
#include "tyk/cv/SegmentList.h"

/// A class that accepts exactly the colour (c0, c1, c2) and has it as its mean.
inline tyk::cv::Segment exactClass(unsigned char c0, unsigned char c1, unsigned char c2,
                                   const std::string& name) {
  tyk::cv::Segment s;
  s.setName(name);
  s.addColor(tyk::core::Color(0xFF000000u | (std::uint32_t(c0) << 16) | (std::uint32_t(c1) << 8) | c2));
  return s;
}

/// Paints a rectangle of three-channel pixels.
inline void paint(tyk::core::image::Image& image, int x0, int y0, int w, int h, unsigned char c0,
                  unsigned char c1, unsigned char c2) {
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      setByte(image, x, y, 0, c0);
      setByte(image, x, y, 1, c1);
      setByte(image, x, y, 2, c2);
    }
  }
}

#endif
