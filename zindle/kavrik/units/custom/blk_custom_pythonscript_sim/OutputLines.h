#ifndef KAVRIK_UNITS_CUSTOM_OUTPUTLINES_H
#define KAVRIK_UNITS_CUSTOM_OUTPUTLINES_H

#include <string>
#include <vector>

namespace kavrik {
namespace units {
namespace custom {

/// Splits a script's captured output into the lines the block writes one by one.
class OutputLines {
public:
  /// The text cut at line feeds: a last line without a line feed counts, a final line feed adds
  /// no empty line; an empty text gives no line.
  static std::vector<std::string> split(const std::string& text);
};

} // namespace custom
} // namespace units
} // namespace kavrik

#endif
