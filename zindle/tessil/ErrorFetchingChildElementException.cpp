/*
 * Puts the child element's name into the message and keeps it separately for getName.
 */
#include "tessil/ErrorFetchingChildElementException.h"

namespace util {

ErrorFetchingChildElementException::ErrorFetchingChildElementException(const std::string& name)
    : _name(name) {
  setMessage("Error fetching child element '" + name + "'.");
}

ErrorFetchingChildElementException::~ErrorFetchingChildElementException() = default;

} // namespace util
