/*
 * Replaces byte by byte, so a two-byte UTF-8 letter becomes two underscores.
 */
#include "tessil/CIdentifier.h"

namespace util {

std::string escapeCIdentifier(const std::string& text) {
  if (text.empty()) {
    return "_";
  }
  std::string result(text);
  for (char& c : result) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit) {
      c = '_';
    }
  }
  // Checked after the replacement: "2nd run" ends as "_2nd_run".
  if (result[0] >= '0' && result[0] <= '9') {
    result.insert(0, "_");
  }
  return result;
}

} // namespace util
