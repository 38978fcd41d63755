#ifndef TESSIL_CMAKEEXCEPTION_H
#define TESSIL_CMAKEEXCEPTION_H

#include <string>

#include "tessil/Exception.h"

namespace util {

/// Failure of the build-tool layer.
class CMakeException : public Exception {
public:
  explicit CMakeException(const std::string& message);
  ~CMakeException() override;
};

} // namespace util

#endif
