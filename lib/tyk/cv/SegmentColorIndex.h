#ifndef TYK_CV_SEGMENTCOLORINDEX_H
#define TYK_CV_SEGMENTCOLORINDEX_H

#include <cstdint>
#include <string>

namespace tyk {
namespace cv {

/// A set of the 256 values of one 8-bit channel: value v is bit (v mod 32)
/// of word (v div 32).
class SegmentColorIndex {
public:
  SegmentColorIndex();
  SegmentColorIndex(const SegmentColorIndex& other);
  SegmentColorIndex& operator=(const SegmentColorIndex& other);
  void clone(const SegmentColorIndex& other);

  bool at(std::uint8_t value) const;
  void set(std::uint8_t value, bool member);
  /// Adds every value of the other set.
  void merge(const SegmentColorIndex& other);

  /// The eight words, word 0 first, each as eight lower-case hexadecimal
  /// digits: 64 characters.
  std::string serialize() const;
  /// Reads the form of serialize; false and no change unless the text has
  /// exactly 64 characters. Each eight-character piece is read as by
  /// hexToUint32.
  bool load(const std::string& text);

  static std::string uint32toHex(std::uint32_t value);
  /// Stream extraction in hexadecimal: leading blanks skipped, reading stops
  /// at the first non-digit; 0 when no digit is read.
  static std::uint32_t hexToUint32(const std::string& text);

private:
  std::uint32_t _words[8];
};

} // namespace cv
} // namespace tyk

#endif
