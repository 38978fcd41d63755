#ifndef CANVO_GRAPHICS_TEXTELISION_H
#define CANVO_GRAPHICS_TEXTELISION_H

#include <functional>

#include <QString>

namespace canvo {
namespace graphics {

/// Shortens a text to a width: a text whose measure is at most the width is kept; otherwise the
/// longest prefix (in UTF-16 units) that fits with "..." appended is taken, down to "..." alone.
/// The measure is whatever the caller lays the text out with (a text item's document).
class TextElision {
public:
  typedef std::function<double(const QString&)> Measure;

  /// Drops one character at a time from the end: one measurement per dropped character.
  static QString elideByLoop(const QString& text, double width, const Measure& measure);
  /// The same result with a bisection over the prefix length (about log2 of the length in
  /// measurements); texts whose widths may shrink as they grow are handed to the loop.
  static QString elide(const QString& text, double width, const Measure& measure);
  /// Whether every prefix of the text with "..." appended is at least as wide as every shorter
  /// one: true for texts without line or paragraph breaks, combining marks, format and control
  /// characters, surrogates and right-to-left or joining scripts.
  static bool hasMonotoneWidths(const QString& text);
};

} // namespace graphics
} // namespace canvo

#endif
