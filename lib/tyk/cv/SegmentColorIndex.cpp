/*
 * Keeps a set of byte values as 256 bits in eight words, so a membership test is a shift and a
 * mask, and a union is eight ORs. The text form writes the words in fixed-width hexadecimal, which
 * lets load cut it at fixed offsets without separators.
 */
#include "tyk/cv/SegmentColorIndex.h"

#include <algorithm>
#include <sstream>

namespace tyk {
namespace cv {

SegmentColorIndex::SegmentColorIndex() { std::fill(_words, _words + 8, 0u); }

SegmentColorIndex::SegmentColorIndex(const SegmentColorIndex& other) { clone(other); }

SegmentColorIndex& SegmentColorIndex::operator=(const SegmentColorIndex& other) {
  clone(other);
  return *this;
}

void SegmentColorIndex::clone(const SegmentColorIndex& other) {
  std::copy(other._words, other._words + 8, _words);
}

// The upper three bits of value pick the word and the lower five the bit: 100 is bit 4 of word 3.
bool SegmentColorIndex::at(std::uint8_t value) const { return (_words[value >> 5] >> (value & 31u)) & 1u; }

void SegmentColorIndex::set(std::uint8_t value, bool member) {
  const std::uint32_t bit = 1u << (value & 31u);
  if (member) {
    _words[value >> 5] |= bit;
  } else {
    _words[value >> 5] &= ~bit;
  }
}

void SegmentColorIndex::merge(const SegmentColorIndex& other) {
  for (int i = 0; i < 8; ++i) {
    _words[i] |= other._words[i];
  }
}

std::string SegmentColorIndex::serialize() const {
  std::string text;
  text.reserve(64);
  for (int i = 0; i < 8; ++i) {
    text += uint32toHex(_words[i]);
  }
  return text;
}

bool SegmentColorIndex::load(const std::string& text) {
  if (text.size() != 64) {
    return false;
  }
  for (int i = 0; i < 8; ++i) {
    _words[i] = hexToUint32(text.substr(std::size_t(i) * 8, 8));
  }
  return true;
}

std::string SegmentColorIndex::uint32toHex(std::uint32_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string text(8, '0');
  // Digits are filled from the right, lowest four bits first, and leading zeros stay: 255 gives
  // 000000ff.
  for (int i = 7; i >= 0; --i, value >>= 4) {
    text[std::size_t(i)] = digits[value & 15u];
  }
  return text;
}

std::uint32_t SegmentColorIndex::hexToUint32(const std::string& text) {
  std::istringstream is(text);
  std::uint32_t value = 0;
  is >> std::hex >> value;
  // A number over 32 bits also fails the read and gives 0; the eight-character pieces from load
  // are too short for that.
  return is.fail() ? 0u : value;
}

} // namespace cv
} // namespace tyk
