/*
 * Packs a colour into one 32-bit word; the getters shift a channel down and the setters replace
 * one channel in place.
 */
#ifndef TYK_CORE_COLOR_H
#define TYK_CORE_COLOR_H

#include <cstdint>

namespace tyk {
namespace core {

/// A 32-bit ARGB colour: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.
class Color {
public:
  Color() : _argb(0) {}
  explicit Color(std::uint32_t argb) : _argb(argb) {}

  std::uint32_t argb() const { return _argb; }
  std::uint8_t a() const { return static_cast<std::uint8_t>(_argb >> 24); }
  // The cast keeps the low 8 bits and so drops the alpha above red: 0xFF112233 >> 16 is 0xFF11,
  // which gives 0x11.
  std::uint8_t r() const { return static_cast<std::uint8_t>(_argb >> 16); }
  std::uint8_t g() const { return static_cast<std::uint8_t>(_argb >> 8); }
  std::uint8_t b() const { return static_cast<std::uint8_t>(_argb); }

  // The mask clears the old red first, since the OR alone would mix old and new bits.
  void setR(std::uint8_t v) { _argb = (_argb & 0xFF00FFFFu) | (std::uint32_t(v) << 16); }
  void setG(std::uint8_t v) { _argb = (_argb & 0xFFFF00FFu) | (std::uint32_t(v) << 8); }
  void setB(std::uint8_t v) { _argb = (_argb & 0xFFFFFF00u) | std::uint32_t(v); }

  bool operator==(const Color& other) const;
  bool operator!=(const Color& other) const;

  static const Color red;
  static const Color green;
  static const Color blue;
  static const Color white;
  /// "No colour": painters take their pen's colour instead.
  static const Color null;

private:
  std::uint32_t _argb;
};

} // namespace core
} // namespace tyk

#endif
