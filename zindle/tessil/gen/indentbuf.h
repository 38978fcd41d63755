#ifndef TESSIL_GEN_INDENTBUF_H
#define TESSIL_GEN_INDENTBUF_H

#include <streambuf>

namespace util {

/// A stream buffer that puts tabs in front of every non-empty line it passes
/// on. It has no buffer of its own, so every character reaches overflow(), and
/// the indentation is written lazily before a line's first character: a change
/// takes effect at the next line, and empty lines stay without tabs.
class indentbuf : public std::streambuf {
public:
  indentbuf(std::streambuf* target, int step);

  void indent() { _indentation += _step; }
  void rev_indent() {
    if (_indentation >= _step) {
      _indentation -= _step;
    }
  }

protected:
  int_type overflow(int_type c) override;
  int sync() override;

private:
  bool writeIndentation();

  std::streambuf* _target;
  int _step;
  int _indentation = 0;
  bool _atLineStart = true;
};

} // namespace util

#endif
