#ifndef TESSIL_XERCESC_DOMERRORHANDLER_H
#define TESSIL_XERCESC_DOMERRORHANDLER_H

#include <sstream>
#include <string>

#include <xercesc/dom/DOMErrorHandler.hpp>

namespace util {

/// Collects the problems the DOM writer reports during one write.
class DOMErrorHandler : public XERCES_CPP_NAMESPACE::DOMErrorHandler {
public:
  DOMErrorHandler();
  ~DOMErrorHandler() override;

  bool handleError(const XERCES_CPP_NAMESPACE::DOMError& error) override;
  void resetErrors();

  bool getSawErrors() const { return _sawErrors; }
  /// Whether a problem of severity error or fatal error was reported.
  bool getSawSevereErrors() const { return _sawSevereErrors; }
  std::string getErrorMessage() const { return _text.str(); }

private:
  bool _sawErrors = false;
  bool _sawSevereErrors = false;
  std::ostringstream _text;
};

} // namespace util

#endif
