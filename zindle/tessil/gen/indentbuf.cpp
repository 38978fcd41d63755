/*
 * Passes characters one by one to the target buffer; a newline only marks a line start, and the
 * next other character first gets the tabs.
 */
#include "tessil/gen/indentbuf.h"

namespace util {

namespace {
const char Tabs[16] = {'\t', '\t', '\t', '\t', '\t', '\t', '\t', '\t',
                       '\t', '\t', '\t', '\t', '\t', '\t', '\t', '\t'};
}

// A negative step would let indent() take the indentation below 0.
indentbuf::indentbuf(std::streambuf* target, int step) : _target(target), _step(step < 0 ? 0 : step) {}

bool indentbuf::writeIndentation() {
  // The remainder goes first, then blocks of 16: an indentation of 35 writes 3 tabs, then 16
  // twice.
  const std::streamsize rest = _indentation % 16;
  if (_target->sputn(Tabs, rest) != rest) {
    return false;
  }
  for (int block = 0; block < _indentation / 16; ++block) {
    if (_target->sputn(Tabs, 16) != 16) {
      return false;
    }
  }
  return true;
}

indentbuf::int_type indentbuf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  if (traits_type::to_char_type(c) == '\n') {
    _atLineStart = true;
  } else if (_atLineStart) {
    // On failure the line-start mark stays set, so a later character tries the tabs again.
    if (!writeIndentation()) {
      return traits_type::eof();
    }
    _atLineStart = false;
  }
  return _target->sputc(traits_type::to_char_type(c));
}

int indentbuf::sync() { return _target->pubsync(); }

} // namespace util
