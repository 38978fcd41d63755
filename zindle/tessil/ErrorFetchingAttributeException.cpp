/*
 * Puts the attribute's name into the message and keeps it separately for getName.
 */
#include "tessil/ErrorFetchingAttributeException.h"

namespace util {

ErrorFetchingAttributeException::ErrorFetchingAttributeException(const std::string& name) : _name(name) {
  setMessage("Error fetching attribute '" + name + "'.");
}

ErrorFetchingAttributeException::~ErrorFetchingAttributeException() = default;

} // namespace util
