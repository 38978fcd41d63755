#ifndef TYK_QT_LOG_OSTREAMREDIRECTOR_H
#define TYK_QT_LOG_OSTREAMREDIRECTOR_H

#include <ostream>
#include <streambuf>
#include <string>

namespace tyk {
namespace qt {
namespace log {

class Log;

/// Routes a standard output stream into a log document line by line for its
/// lifetime; a partial line is posted when the redirector ends.
class OStreamRedirector : public std::streambuf {
public:
  OStreamRedirector(std::ostream& stream, Log& log);
  ~OStreamRedirector() override;
  OStreamRedirector(const OStreamRedirector&) = delete;
  OStreamRedirector& operator=(const OStreamRedirector&) = delete;

protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;

private:
  void post(const std::string& line);

  std::ostream& _stream;
  std::streambuf* _previous;
  std::string _pending;
  Log& _log;
};

} // namespace log
} // namespace qt
} // namespace tyk

#endif
