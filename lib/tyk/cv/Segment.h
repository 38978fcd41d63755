#ifndef TYK_CV_SEGMENT_H
#define TYK_CV_SEGMENT_H

#include <cstdint>
#include <string>

#include "tyk/core/Color.h"
#include "tyk/cv/SegmentColorIndex.h"

namespace tyk {
namespace cv {

/// A colour class of the segmenter: per channel (0, 1, 2) the accepted
/// values, plus a name and the running mean of the sample colours.
/// Segments are equal when their mean colours are.
class Segment {
public:
  Segment();
  Segment(const Segment& other);
  Segment& operator=(const Segment& other);
  void clone(const Segment& other);

  const std::string& name() const { return _name; }
  void setName(const std::string& name) { _name = name; }
  core::Color meanColor() const { return _meanColor; }
  void setMeanColor(const core::Color& color) { _meanColor = color; }

  bool channelUsed(int channel) const;
  void setChannelUsed(int channel, bool used);
  const SegmentColorIndex& colorIndex(int channel) const { return _colorIndex[channel]; }

  /// Adds the colour's red, green and blue bytes to channels 0, 1 and 2 and
  /// updates the mean (unsigned arithmetic, truncated; alpha untouched).
  void addColor(const core::Color& color);

  int getDilate(int channel) const { return _dilate[channel]; }
  void setDilate(int channel, int width) { _dilate[channel] = width; }
  /// Grows (positive width) or shrinks (negative) each channel's value set by
  /// its pending width, then clears the widths. Growing never adds 255; a
  /// group ending at 255 is not shrunk from above.
  void applyDilation();

  /// Adds the other segment's values, channel by channel.
  void merge(const Segment& other);

  /// The three channels' index texts in channel order: 192 characters.
  std::string serializeColorIndex() const;
  /// False and no change unless the text has exactly 192 characters.
  bool loadColorIndex(const std::string& text);
  std::string serializeChannelsUsed() const;
  /// channelsUsed = atoi(text) & 7; always true.
  bool loadChannelsUsed(const std::string& text);

  bool operator==(const Segment& other) const { return _meanColor == other._meanColor; }
  bool operator!=(const Segment& other) const { return !(*this == other); }

private:
  std::string _name;
  core::Color _meanColor;
  SegmentColorIndex _colorIndex[3];
  std::int32_t _dilate[3];
  std::uint8_t _channelsUsed;
  std::uint32_t _colorCount;
};

} // namespace cv
} // namespace tyk

#endif
