/*
 * Lets a handler learn which attribute failed without parsing the message.
 */
#ifndef TESSIL_ERRORFETCHINGATTRIBUTEEXCEPTION_H
#define TESSIL_ERRORFETCHINGATTRIBUTEEXCEPTION_H

#include <string>

#include "tessil/Exception.h"

namespace util {

class ErrorFetchingAttributeException : public Exception {
public:
  explicit ErrorFetchingAttributeException(const std::string& name);
  ~ErrorFetchingAttributeException() override;
  // The reference is valid only as long as the exception lives.
  const std::string& getName() const { return _name; }

private:
  std::string _name;
};

} // namespace util

#endif
