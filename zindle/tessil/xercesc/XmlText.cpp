/*
 * Converts UTF-16 text through CharString, falling back to an ASCII copy if that throws.
 */
#include "tessil/xercesc/XmlText.h"

#include "tessil/CharString.h"

namespace util {

std::string xmlText(const char16_t* text) {
  if (!text) {
    return std::string();
  }
  try {
    CharString chars(text);
    const char* converted = chars;
    return converted ? std::string(converted) : std::string();
  } catch (...) {
    std::string ascii;
    for (; *text; ++text) {
      ascii += *text < 0x80 ? static_cast<char>(*text) : '?';
    }
    return ascii;
  }
}

} // namespace util
