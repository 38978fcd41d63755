/*
 * Cuts text into lines at line feeds, keeping empty lines in between.
 */
#include "OutputLines.h"

namespace kavrik {
namespace units {
namespace custom {

std::vector<std::string> OutputLines::split(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) {
      end = text.size();
    }
    lines.emplace_back(text, begin, end - begin);
    // "a\n\nb" gives "a", "" and "b"; after "a\n" begin equals the size and the loop ends.
    begin = end + 1;
  }
  return lines;
}

} // namespace custom
} // namespace units
} // namespace kavrik
