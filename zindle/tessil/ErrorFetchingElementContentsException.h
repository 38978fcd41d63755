/*
 * Lets a handler learn whose contents failed without parsing the message.
 */
#ifndef TESSIL_ERRORFETCHINGELEMENTCONTENTSEXCEPTION_H
#define TESSIL_ERRORFETCHINGELEMENTCONTENTSEXCEPTION_H

#include <string>

#include "tessil/Exception.h"

namespace util {

class ErrorFetchingElementContentsException : public Exception {
public:
  explicit ErrorFetchingElementContentsException(const std::string& name);
  ~ErrorFetchingElementContentsException() override;
  // The reference is valid only as long as the exception lives.
  const std::string& getName() const { return _name; }

private:
  std::string _name;
};

} // namespace util

#endif
