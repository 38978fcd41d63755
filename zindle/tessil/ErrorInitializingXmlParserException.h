/*
 * Carries the parser's start-up failure as a message and as a bare reason.
 */
#ifndef TESSIL_ERRORINITIALIZINGXMLPARSEREXCEPTION_H
#define TESSIL_ERRORINITIALIZINGXMLPARSEREXCEPTION_H

#include <string>

#include "tessil/Exception.h"

namespace util {

class ErrorInitializingXmlParserException : public Exception {
public:
  explicit ErrorInitializingXmlParserException(const std::string& reason);
  ~ErrorInitializingXmlParserException() override;
  // Without the heading and line breaks that what() adds.
  const std::string& getReason() const { return _reason; }

private:
  std::string _reason;
};

} // namespace util

#endif
