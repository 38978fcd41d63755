/*
 * Lets a handler learn which child element failed without parsing the message.
 */
#ifndef TESSIL_ERRORFETCHINGCHILDELEMENTEXCEPTION_H
#define TESSIL_ERRORFETCHINGCHILDELEMENTEXCEPTION_H

#include <string>

#include "tessil/Exception.h"

namespace util {

class ErrorFetchingChildElementException : public Exception {
public:
  explicit ErrorFetchingChildElementException(const std::string& name);
  ~ErrorFetchingChildElementException() override;
  // The reference is valid only as long as the exception lives.
  const std::string& getName() const { return _name; }

private:
  std::string _name;
};

} // namespace util

#endif
