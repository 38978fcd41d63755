/*
 * Puts itself in place of the stream's buffer, gathers characters in _pending and posts each
 * finished line to the log without its newline. Both the stream and the log must outlive the
 * redirector, since its destructor still uses them.
 */
#include "tyk/qt/log/OStreamRedirector.h"

#include <QString>

#include "tyk/qt/log/Log.h"

namespace tyk {
namespace qt {
namespace log {

OStreamRedirector::OStreamRedirector(std::ostream& stream, Log& log)
    : _stream(stream), _previous(stream.rdbuf()), _log(log) {
  _stream.rdbuf(this);
}

OStreamRedirector::~OStreamRedirector() {
  if (!_pending.empty()) {
    post(_pending);
  }
  _stream.rdbuf(_previous);
}

void OStreamRedirector::post(const std::string& line) { _log.postLog(QString::fromStdString(line), 255); }

OStreamRedirector::int_type OStreamRedirector::overflow(int_type c) {
  // End of file is no character: nothing is written and the stream stays good.
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  const char ch = traits_type::to_char_type(c);
  if (ch == '\n') {
    post(_pending);
    _pending.clear();
  } else {
    _pending += ch;
  }
  return c;
}

std::streamsize OStreamRedirector::xsputn(const char* text, std::streamsize count) {
  _pending.append(text, static_cast<std::size_t>(count));
  std::string::size_type end;
  // One write may finish several lines: with "ab" pending, "c\nd\n\ne" posts "abc", "d" and an
  // empty line, and leaves "e" pending.
  while ((end = _pending.find('\n')) != std::string::npos) {
    post(_pending.substr(0, end));
    _pending.erase(0, end + 1);
  }
  return count;
}

} // namespace log
} // namespace qt
} // namespace tyk
