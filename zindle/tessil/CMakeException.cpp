/*
 * Hands the text to setMessage, which fills both what() and reason().
 */
#include "tessil/CMakeException.h"

namespace util {

CMakeException::CMakeException(const std::string& message) { setMessage(message); }

CMakeException::~CMakeException() = default;

} // namespace util
