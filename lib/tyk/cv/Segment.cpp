/*
 * Holds one colour class as three sets of accepted byte values, and edits, combines and stores
 * them. addColor extends the sets by sample colours, and applyDilation widens or narrows them by
 * the widths set beforehand. The set work is left to SegmentColorIndex, one object per channel.
 */
#include "tyk/cv/Segment.h"

#include <cstdio>
#include <cstdlib>

namespace tyk {
namespace cv {

Segment::Segment() : _dilate{0, 0, 0}, _channelsUsed(7), _colorCount(0) {}

Segment::Segment(const Segment& other) { clone(other); }

Segment& Segment::operator=(const Segment& other) {
  clone(other);
  return *this;
}

void Segment::clone(const Segment& other) {
  _name = other._name;
  _meanColor = other._meanColor;
  for (int c = 0; c < 3; ++c) {
    _colorIndex[c] = other._colorIndex[c];
    _dilate[c] = other._dilate[c];
  }
  _channelsUsed = other._channelsUsed;
  _colorCount = other._colorCount;
}

bool Segment::channelUsed(int channel) const { return (_channelsUsed >> channel) & 1u; }

void Segment::setChannelUsed(int channel, bool used) {
  const std::uint8_t bit = std::uint8_t(1u << channel);
  _channelsUsed = used ? std::uint8_t(_channelsUsed | bit) : std::uint8_t(_channelsUsed & ~bit);
}

void Segment::addColor(const core::Color& color) {
  _colorIndex[0].set(color.r(), true);
  _colorIndex[1].set(color.g(), true);
  _colorIndex[2].set(color.b(), true);
  // n counts the samples before this one. With n = 0 the old mean drops out, so the first sample
  // replaces it. Truncation carries over between calls: 10, 11, 12 gives 10, then 21 / 2 = 10,
  // then 32 / 3 = 10.
  const std::uint32_t n = _colorCount;
  _colorCount = n + 1;
  const auto average = [n](std::uint32_t mean, std::uint32_t value) {
    return std::uint8_t((n * mean + value) / (n + 1));
  };
  _meanColor.setR(average(_meanColor.r(), color.r()));
  _meanColor.setG(average(_meanColor.g(), color.g()));
  _meanColor.setB(average(_meanColor.b(), color.b()));
}

void Segment::applyDilation() {
  for (int c = 0; c < 3; ++c) {
    const int w = _dilate[c];
    if (w == 0) {
      continue;
    }
    const bool grow = w > 0;
    const int d = grow ? w : -w;
    // Marks are applied after both passes, so a value just added or removed cannot spread further.
    // Growing {10} by 2 marks 11 and 12 going up, then 9 and 8 going down.
    bool marked[256] = {};
    SegmentColorIndex& index = _colorIndex[c];
    // A value within d of a member (growing) or of a non-member (shrinking)
    // is marked; the forward pass stops before 255, so growing never adds it.
    int counter = grow ? 0 : d;
    // When shrinking, the counter starts at d as if a non-member lay below 0: {0..5} shrunk by 2
    // loses 0 and 1 here, 5 and 4 in the backward pass, and keeps 2 and 3.
    for (int v = 0; v < 255; ++v) {
      if (index.at(std::uint8_t(v)) == grow) {
        counter = d;
      } else if (counter > 0) {
        --counter;
        marked[v] = true;
      }
    }
    counter = 0;
    for (int v = 255; v >= 0; --v) {
      if (index.at(std::uint8_t(v)) == grow) {
        counter = d;
      } else if (counter > 0) {
        --counter;
        marked[v] = true;
      }
    }
    for (int v = 0; v < 256; ++v) {
      if (marked[v]) {
        index.set(std::uint8_t(v), grow);
      }
    }
    _dilate[c] = 0;
  }
}

void Segment::merge(const Segment& other) {
  for (int c = 0; c < 3; ++c) {
    _colorIndex[c].merge(other._colorIndex[c]);
  }
}

std::string Segment::serializeColorIndex() const {
  return _colorIndex[0].serialize() + _colorIndex[1].serialize() + _colorIndex[2].serialize();
}

bool Segment::loadColorIndex(const std::string& text) {
  if (text.size() != 192) {
    return false;
  }
  for (int c = 0; c < 3; ++c) {
    _colorIndex[c].load(text.substr(std::size_t(c) * 64, 64));
  }
  return true;
}

std::string Segment::serializeChannelsUsed() const {
  char text[16];
  std::snprintf(text, sizeof text, "%i", int(_channelsUsed));
  return text;
}

bool Segment::loadChannelsUsed(const std::string& text) {
  // The mask keeps the three channel bits, so 13 becomes 5 (channels 0 and 2); text without a
  // leading number gives 0, no channel used.
  _channelsUsed = std::uint8_t(std::atoi(text.c_str()) & 7);
  return true;
}

} // namespace cv
} // namespace tyk
