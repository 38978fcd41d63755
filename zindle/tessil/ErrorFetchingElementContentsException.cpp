/*
 * Puts the name into the message about element contents and keeps it separately for getName.
 */
#include "tessil/ErrorFetchingElementContentsException.h"

namespace util {

ErrorFetchingElementContentsException::ErrorFetchingElementContentsException(const std::string& name)
    : _name(name) {
  setMessage("Error fetching element contents '" + name + "'.");
}

ErrorFetchingElementContentsException::~ErrorFetchingElementContentsException() = default;

} // namespace util
