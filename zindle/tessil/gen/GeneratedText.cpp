/*
 * Collects text in memory through an indenting stream; content() copies it out and clearBuffer()
 * empties it.
 */
#include "tessil/gen/GeneratedText.h"

namespace tessil {
namespace gen {

GeneratedText::GeneratedText() : util::oindentstream(_text, 1) {}

GeneratedText::~GeneratedText() = default;

boost::shared_ptr<GeneratedText> GeneratedText::create() {
  return boost::shared_ptr<GeneratedText>(new GeneratedText());
}

std::string GeneratedText::content() const { return _text.str(); }

// Replaces the text only; the stream's state flags stay as they are.
void GeneratedText::clearBuffer() { _text.str(std::string()); }

} // namespace gen
} // namespace tessil
