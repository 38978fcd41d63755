/*
 * Owns the transcoded buffer from construction until the destructor releases it, so the converted
 * pointer must not outlive the object.
 */
#include "tessil/CharString.h"

#include "tessil/CIdentifier.h"
#include "tessil/xercesc/Transcode.h"

namespace util {

CharString::CharString(const char16_t* text) {
  if (text) {
    _text = detail::xmlTranscodeTo(text, detail::xmlLength(text));
  }
}

CharString::CharString(char16_t* text) : CharString(static_cast<const char16_t*>(text)) {}

CharString::~CharString() { detail::xmlRelease(_text); }

std::string CharString::toCIdentifier() const {
  // Null text gives an empty string, whereas empty text gives "_".
  if (!_text) {
    return std::string();
  }
  return escapeCIdentifier(_text);
}

} // namespace util
